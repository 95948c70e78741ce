#!/usr/bin/python3
"""Morvadel as a screen reader meets it: over AT-SPI, from another process.

run-atspi-test starts this inside a private X server and D-Bus session. It announces a
screen reader on the accessibility bus, starts the program given as its only argument,
clicks with the real pointer and reads the accessible tree through libatspi with the same
cache a screen reader keeps: what the program changes without telling the bus shows up as
a stale value here, as it would be spoken.

Prints one PASS or FAIL line per check, then "N passed, M failed"; exits 1 on any failure.
"""

import os
import re
import signal
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402
import pyatspi  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from checks import Abort, check, finish  # noqa: E402

WAIT = 5.0  # seconds for anything the program should do after a click

TITLE = "Биология - генетика, решетка на Пънет"
GROUP = "Варианти"
CROSSES = ["1:4:6:4:1", "9:3:3:1", "9:(3+3):1", "9:3:(3+1)", "(9+3):3:1"]
COUNT_BOX = "Брой"
COUNT_CAPTION = "Броя:"
TEXT_BOX = "Обяснения по генетика"
START_PICTURE = "Решетка на Пънет: определяне на пола"

# Every control a pupil can reach at start-up: row, role, accessible name, parent's name
# (None: the window itself).
CONTROLS = [
    ("title", pyatspi.ROLE_HEADING, TITLE, None),
    ("compute", pyatspi.ROLE_PUSH_BUTTON, "Изчисли", None),
    ("clear", pyatspi.ROLE_PUSH_BUTTON, "Изчисти", None),
    ("option group", pyatspi.ROLE_PANEL, GROUP, None),
    *[(f"option {c}", pyatspi.ROLE_RADIO_BUTTON, c, GROUP) for c in CROSSES],
    ("count caption", pyatspi.ROLE_LABEL, COUNT_CAPTION, None),
    ("count box", pyatspi.ROLE_TEXT, COUNT_BOX, None),
    ("text box", pyatspi.ROLE_TEXT, TEXT_BOX, None),
    ("display box", pyatspi.ROLE_IMAGE, START_PICTURE, None),
    *[(f"bar {i}", pyatspi.ROLE_PROGRESS_BAR, f"Стълб {i}", None) for i in range(1, 6)],
]

# The 9:3:3:1 cross: its grid's description, and its four bars with their grid weights.
CROSS_9331 = "9:3:3:1"
PICTURE_9331 = "Решетка на Пънет: 9:3:3:1"
PICTURE_9331_MENTIONS = ["9 са оранжеви (A_B_)", "3 са зелени (A_bb)", "3 са сини (aaB_)", "1 е лилава (aabb)"]
BARS_9331 = [("Фенотипен клас A_B_", 9), ("Фенотипен клас A_bb", 3), ("Фенотипен клас aaB_", 3),
             ("Фенотипен клас aabb", 1)]
START_PICTURE_MENTIONS = ["гаметите на майката (XX) – X и X", "гаметите на бащата (XY) – X и Y",
                          "2 са оранжеви (XX", "2 са сини (XY"]



def pump(seconds):
    """Lets libatspi deliver events (and update its cache) for `seconds`."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while True:
        while context.iteration(False):
            pass
        if time.monotonic() >= end:
            return
        time.sleep(0.01)


def wait_for(predicate, seconds=WAIT):
    """The predicate's first true result within `seconds`, else None."""
    end = time.monotonic() + seconds
    while True:
        try:
            result = predicate()
            if result:
                return result
        except GLib.Error:
            pass  # the tree is still being built
        if time.monotonic() >= end:
            return None
        pump(0.02)


def announce_screen_reader():
    """Tells toolkits on this session that a screen reader runs, as Orca does at start."""
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                  GLib.Variant("(ssv)", ("org.a11y.Status", "ScreenReaderEnabled", GLib.Variant("b", True))),
                  None, Gio.DBusCallFlags.NONE, 5000, None)


def has(accessible, state):
    return accessible.getState().contains(state)


def showing(accessible):
    return has(accessible, pyatspi.STATE_SHOWING)


def live(accessible):
    """The same object with libatspi's cache dropped, so the next reads ask the program."""
    accessible.clear_cache()
    return accessible


def descendants(root):
    found = []
    for child in root:
        if child is not None:
            found.append(child)
            found.extend(descendants(child))
    return found


def extents(accessible):
    return accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)


def text_of(accessible):
    text = accessible.queryText()
    return text.getText(0, text.characterCount)


def click(accessible):
    box = extents(accessible)
    if box.width <= 0 or box.height <= 0:
        raise Abort(f"nothing to click: '{accessible.name}' has no area on screen")
    subprocess.run(["xdotool", "mousemove", "--sync", str(box.x + box.width // 2), str(box.y + box.height // 2),
                    "click", "1"], check=True)


def number(text):
    """A number below 1000 as the program's locale writes it, with a decimal point or comma."""
    return float(text.replace(",", "."))


class Program:
    def __init__(self, path):
        # Qt's bridge is to come up because a screen reader runs, not because it is forced on.
        env = dict(os.environ, QT_QPA_PLATFORM="xcb")
        env.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)
        self.process = subprocess.Popen([path], env=env)
        self.events = []
        self.app = None

    def find_on_bus(self):
        desktop = pyatspi.Registry.getDesktop(0)

        def registered():
            if self.process.poll() is not None:
                raise Abort(f"the program exited with status {self.process.returncode}")
            for app in desktop:
                if app is not None and app.get_process_id() == self.process.pid:
                    self.app = app
                    return True
            return False

        if not wait_for(registered, 15):
            raise Abort("the program did not appear on the accessibility bus within 15 s")
        # Keep what a screen reader keeps, so that a change without an event reads stale.
        self.app.set_cache_mask(Atspi.Cache.DEFAULT)
        pyatspi.Registry.registerEventListener(self.record, "object:", "window:", "focus:")

    def record(self, event):
        try:
            if event.source is not None and event.source.get_process_id() == self.process.pid:
                self.events.append((event.type, event.source))
        except GLib.Error:
            pass

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


def find_one(root, role, name, only_showing=True):
    matches = [o for o in descendants(root)
               if o.getRole() == role and o.name == name and (showing(o) or not only_showing)]
    return matches[0] if len(matches) == 1 else None


def inside(inner, outer):
    return (inner.x >= outer.x - 1 and inner.y >= outer.y - 1 and inner.x + inner.width <= outer.x + outer.width + 1
            and inner.y + inner.height <= outer.y + outer.height + 1)


def relation_targets(accessible, relation):
    return [r.getTarget(i) for r in accessible.getRelationSet() if r.getRelationType() == relation
            for i in range(r.getNTargets())]


def bars_of(window):
    return [o for o in window if o is not None and o.getRole() == pyatspi.ROLE_PROGRESS_BAR]


def bar_view(window, fresh=False):
    """(names of the bars shown, names of the bars hidden), as cached or fresh from the program."""
    bars = [live(b) if fresh else b for b in bars_of(window)]
    return [b.name for b in bars if showing(b)], [b.name for b in bars if not showing(b)]


def check_bars_shown(window, row, shown, hidden):
    cached = bar_view(window)
    if check(row, cached == (shown, hidden), f"shown, hidden: expected {(shown, hidden)}, a screen reader reads {cached}"):
        return
    fresh = bar_view(window, fresh=True)
    if fresh == (shown, hidden):
        print(f"      DEFECT in the program: it changed the bars' names or visibility without an event; "
              f"read afresh they are right {fresh}, but a screen reader's cache keeps the old ones", flush=True)
    else:
        print(f"      read afresh: {fresh}", flush=True)


def bar_reading(bar):
    """(share, hits, draws, frequency line, description) of one bar, read between two ticks."""
    value = bar.queryValue()
    for _ in range(20):
        before = value.currentValue
        description = live(bar).description
        if value.currentValue == before:
            match = re.search(r"^Попадения: (\S+) от (\S+) (теглене|тегления)$(?:\nНаблюдавана честота: (\S+)%$)?",
                              description, re.M)
            if not match:
                raise Abort(f"bar '{bar.name}': no 'Попадения: h от n тегления' in its description {description!r}")
            return before, int(number(match[1])), int(number(match[2])), match, description
    raise Abort(f"bar '{bar.name}': its value changed on every read")


def check_bar_values(window, row):
    """Each bar's value is its share of the chart, (1 + hits) / (5 + draws) x 100 per cent, once
    the bar has a caption; 0 before its first caption."""
    problems = []
    for bar in bars_of(window):
        value = bar.queryValue()
        if (value.minimumValue, value.maximumValue) != (0.0, 100.0):
            problems.append(f"'{bar.name}' ranges {value.minimumValue}..{value.maximumValue}, not 0..100")
        share, hits, draws, line, description = bar_reading(bar)
        if (line[4] is not None) != (draws > 0) or (line[4] is not None
                                                    and abs(number(line[4]) - hits * 100.0 / draws) > 0.006):
            problems.append(f"'{bar.name}' frequency wrong in {line[0]!r}")
        if (line[3] == "теглене") != (draws == 1):
            problems.append(f"'{bar.name}' noun does not agree with the draws in {line[0]!r}")
        caption = re.search(r"Надпис на стълба: (\S+)%", description)
        expected = (1 + hits) * 100.0 / (5 + draws) if caption else 0.0
        if abs(share - expected) > 0.01:
            problems.append(f"'{bar.name}' {share} for {hits} of {draws} draws, not {expected:.2f}")
        if caption and abs(number(caption[1]) - share) > 0.006:
            problems.append(f"'{bar.name}' value {share} but its description says {caption[0]!r}")
        if not description.startswith(bar.name + "\n"):
            problems.append(f"'{bar.name}' description does not start with its name: {description!r}")
    check(row, not problems, "; ".join(problems))


def check_shares_add_up(window, row):
    """Visible bars share less than the whole: the flat hidden bar keeps its 5 twips in the total."""
    values = [b.queryValue() for b in bars_of(window)]
    for _ in range(20):
        first = [v.currentValue for v in values]
        if first == [v.currentValue for v in values]:
            break
    else:
        raise Abort("bar values changed on every read")
    shown = sum(v for v, b in zip(first, bars_of(window)) if showing(b))
    check(row, shown <= 100.0 + 1e-3 and abs(sum(first) - 100.0) < 0.05,
          f"shown bars {shown:.4f}, all five {sum(first):.4f} per cent: {first}")


def run(program_path):
    announce_screen_reader()
    program = Program(program_path)
    try:
        program.find_on_bus()
        run_session(program)
    finally:
        program.stop()


def run_session(program):
    window = wait_for(lambda: next((w for w in program.app
                                    if w is not None and w.getRole() == pyatspi.ROLE_FRAME and showing(w)), None))
    if not window:
        raise Abort("the program's window is not showing on the accessibility bus")
    check("window is a frame named by its caption", window.name.endswith("Биология - генетика"), repr(window.name))
    window_box = extents(window)

    # Start-up: every control by role and Bulgarian name, on screen, under the right parent.
    controls = {}
    for row, role, name, parent in CONTROLS:
        found = find_one(window, role, name)
        controls[row] = found
        if not check(f"start-up: {row} is a showing {Atspi.role_get_name(role)} named '{name}'", found,
                     "none or several"):
            continue
        parent_name = found.parent.name if found.parent != window else None
        check(f"start-up: {row} sits in {parent or 'the window'}", parent_name == parent, repr(parent_name))
        box = extents(found)
        check(f"start-up: {row} has its area inside the window", box.width > 0 and box.height > 0
              and inside(box, window_box), f"{(box.x, box.y, box.width, box.height)}")
    required = ["compute", "clear", "count box", "count caption", "display box", f"option {CROSS_9331}"]
    if not all(controls[r] for r in required):
        raise Abort("controls missing at start-up; the run below needs them")
    compute, clear, count = controls["compute"], controls["clear"], controls["count box"]

    check("start-up: compute is unavailable until a cross is chosen",
          not has(compute, pyatspi.STATE_SENSITIVE) and has(controls["clear"], pyatspi.STATE_SENSITIVE))
    check("start-up: count box is read-only one-line text, empty",
          has(count, pyatspi.STATE_READ_ONLY) and not has(count, pyatspi.STATE_MULTI_LINE) and text_of(count) == "",
          repr(text_of(count)))
    if controls["text box"]:
        text_box = controls["text box"]
        check("start-up: text box is read-only multi-line text in Bulgarian",
              has(text_box, pyatspi.STATE_READ_ONLY) and has(text_box, pyatspi.STATE_MULTI_LINE)
              and re.search("[а-я]{5}", text_of(text_box)), text_of(text_box)[:80])
    targets = relation_targets(controls["count caption"], pyatspi.RELATION_LABEL_FOR)
    check("start-up: 'Броя:' is the label for the count box", targets == [count], [t.name for t in targets])
    labels = relation_targets(count, pyatspi.RELATION_LABELLED_BY)
    check("start-up: the count box is labelled by 'Броя:'", labels == [controls["count caption"]],
          f"labelled-by targets {[t.name for t in labels]} (DEFECT in the program if empty: the relation "
          f"is only given from the label's side)")
    description = controls["display box"].description
    check("start-up: display box describes the sex-determination grid",
          all(m in description for m in START_PICTURE_MENTIONS), repr(description))
    check_bar_values(window, "start-up: bars read 0 of 0 draws, share 0..100")
    alerts = [o for o in window if o is not None and o.getRole() == pyatspi.ROLE_NOTIFICATION]
    check("start-up: one run status, silent and hidden", len(alerts) == 1 and not showing(alerts[0])
          and alerts[0].name == "", [(a.name, showing(a)) for a in alerts])

    # Choose 9:3:3:1 with the pointer.
    option = controls[f"option {CROSS_9331}"]
    program.events.clear()
    click(option)
    check("9:3:3:1: its option button becomes checked", wait_for(lambda: has(option, pyatspi.STATE_CHECKED)))
    check("9:3:3:1: the other options are unchecked", not any(
        has(controls[f"option {c}"], pyatspi.STATE_CHECKED) for c in CROSSES if c != CROSS_9331))
    check("9:3:3:1: compute becomes available", wait_for(lambda: has(compute, pyatspi.STATE_SENSITIVE)))
    picture = controls["display box"]
    check("9:3:3:1: display box is named after the cross", wait_for(lambda: picture.name == PICTURE_9331),
          repr(picture.name))
    check("9:3:3:1: display box describes the cross's grid",
          all(m in picture.description for m in PICTURE_9331_MENTIONS), repr(picture.description))
    # Without this event the silence checked during the run below would prove nothing.
    check("9:3:3:1: the new picture's name reaches the bus as an event", any(
        t == "object:property-change:accessible-name" and s == picture for t, s in program.events))
    check_bars_shown(window, "9:3:3:1: four bars shown with their classes' names, the fifth hidden",
                     [b for b, _ in BARS_9331], ["Стълб 5"])
    weights_wrong = []
    for bar in bars_of(window):
        for name, weight in BARS_9331:
            if live(bar).name == name and f"По решетката: {weight}/16" not in bar.description:
                weights_wrong.append(f"{name}: {bar.description!r}")
    check("9:3:3:1: each bar's description gives its grid share", not weights_wrong, "; ".join(weights_wrong))

    # Compute: the picture goes, the count runs on real 100 ms ticks.
    click(compute)
    check("run: display box is hidden", wait_for(lambda: not showing(picture)))
    check("run: count box starts counting", wait_for(lambda: text_of(count) != ""))
    check("run: compute is unavailable while it runs", not has(compute, pyatspi.STATE_SENSITIVE))
    before = int(text_of(count))
    program.events.clear()
    pump(1.2)
    ticks = list(program.events)
    after = text_of(count)
    check("run: count box shows a growing count of draws", after.isdigit() and int(after) > before > 0,
          f"{before} then {after!r}")
    # A screen reader reads the count afresh when it presents it; told of every tick, it
    # would call back into the program a dozen times for each.
    noisy = sorted({f"{t} from {s.getRoleName()} '{s.name}'" for t, s in ticks})
    check("run: nothing is announced during ticks", not noisy, "; ".join(noisy[:8]))
    click(count)
    check("run: the count box takes the focus", wait_for(lambda: has(count, pyatspi.STATE_FOCUSED)))
    program.events.clear()
    before = int(text_of(count))
    pump(1.2)
    changes = [t for t, s in program.events if s == count and t.startswith("object:text-changed")]
    check("run: the focused count box is read afresh, with no events on ticks",
          not changes and int(text_of(count)) > before, f"{len(changes)} text changes announced")
    check_bar_values(window, "run: each bar's value is its share of the draws so far")
    check_shares_add_up(window, "run: visible bars add up to at most 100 per cent, all five to 100")
    check("run: no run status before the run ends", not showing(alerts[0]) if alerts else False)

    # Clear: the count empties, the run stops, the picture and every bar come back.
    click(clear)
    check("clear: count box is emptied", wait_for(lambda: text_of(count) == ""), repr(text_of(count)))
    check("clear: display box shows the cross's picture again",
          wait_for(lambda: showing(picture)) and picture.name == PICTURE_9331, repr(picture.name))
    check("clear: compute is available again", wait_for(lambda: has(compute, pyatspi.STATE_SENSITIVE)))
    pump(0.4)
    check("clear: the run has stopped", text_of(count) == "", repr(text_of(count)))
    check_bars_shown(window, "clear: all five bars shown, still named by the cross's classes",
                     [b for b, _ in BARS_9331] + ["Стълб 5"], [])
    check_bar_values(window, "clear: bars are back at 0 of 0 draws")


def give_up(*_):
    raise Abort("gave up after 60 s")


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: screenreader.py path/to/morvadel")
    # A hang anywhere (a D-Bus call that never returns) must still end in a report.
    signal.signal(signal.SIGALRM, give_up)
    signal.alarm(60)
    try:
        run(sys.argv[1])
    except (Abort, GLib.Error, subprocess.CalledProcessError) as error:
        check("the session ran to its end", False, str(error))
    signal.alarm(0)
    finish()


if __name__ == "__main__":
    main()
