#!/usr/bin/python3
"""What Orca says to a pupil who works Morvadel with the keyboard alone.

run-orca-test starts this inside a private X server and D-Bus session. It starts Orca with
scratch settings, waits until Orca listens on the accessibility bus, starts the program,
gives its window the input focus (there is no window manager to do it) and types keys with
xdotool, as a pupil would, a key at a time with a pause for Orca to speak.

Orca runs without a speech synthesiser: it writes every utterance to its debug file all
the same, as a line "SPEECH OUTPUT: '...'". It writes that file late, so the transcript is
read once Orca has exited; each utterance is then put with the step whose key came last
before it, by the clock.

Without --keys: the scenario below, one PASS or FAIL line per check, then "N passed, M
failed"; exits 1 on any failure. With --keys "Tab Tab Down run Tab": those keys alone, a
pause after each ("run" waits for the end of a run, "pause:20" for 20 s), and the
transcript, with no checks.
"""

import argparse
import datetime
import json
import os
import re
import select
import signal
import subprocess
import sys
import time

from gi.repository import Gio, GLib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from checks import Abort, check, finish  # noqa: E402

PAUSE = 1.5        # seconds after a key for Orca to speak
RUN_TIMEOUT = 360  # seconds: a random 9:3:3:1 run takes about two minutes, the longest possible 322 s
QUIET_AFTER_KEY = 2.0  # what Orca says later than this after a key is not the key's echo

# Orca's settings: no speech synthesiser, everything else as Orca comes.
ORCA_SETTINGS = {
    "general": {"speechServerFactory": ""},
    "profiles": {"default": {"profile": ["Default", "default"]}},
    "pronunciations": {},
    "keybindings": {},
}



def clock():
    """Seconds since midnight, as Orca stamps its debug lines."""
    now = datetime.datetime.now()
    return now.hour * 3600 + now.minute * 60 + now.second + now.microsecond / 1e6


def wait_until(predicate, seconds, what):
    end = time.monotonic() + seconds
    while not predicate():
        if time.monotonic() > end:
            raise Abort(f"{what} within {seconds} s")
        time.sleep(0.1)


def orca_listens():
    """True once Orca has registered for focus and window events on the accessibility bus."""
    try:
        session = Gio.bus_get_sync(Gio.BusType.SESSION)
        reply = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                                  GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, 2000, None)
        bus = Gio.DBusConnection.new_for_address_sync(
            reply.unpack()[0],
            Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
            None, None)
        events = bus.call_sync("org.a11y.atspi.Registry", "/org/a11y/atspi/registry", "org.a11y.atspi.Registry",
                               "GetRegisteredEvents", None, None, Gio.DBusCallFlags.NONE, 2000, None).unpack()[0]
        bus.close_sync(None)
        names = {name for _, name in events}
        return {"Focus::", "Object:StateChanged:Focused", "Window:Activate:"} <= names
    except GLib.Error:
        return False


class Session:
    def __init__(self, program, scratch):
        self.program_path = program
        self.scratch = scratch
        self.transcript_path = os.path.join(scratch, "orca-debug.txt")
        self.steps = []  # (clock, label)
        self.orca = None
        self.program = None
        self.window = None
        self.utterances = []  # (clock, text)

    def start(self, with_orca=True):
        """Starts Orca (unless told not to), then the program, and focuses its window."""
        if with_orca:
            self.start_orca()

        # As a Bulgarian pupil's desktop starts it: numbers with the decimal comma.
        env = dict(os.environ, QT_QPA_PLATFORM="xcb", LANG="bg_BG.UTF-8")
        env.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)
        env.pop("LC_ALL", None)
        self.program = subprocess.Popen([self.program_path], env=env, stdout=subprocess.PIPE)
        found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(self.program.pid)],
                               capture_output=True, text=True, timeout=30)
        windows = found.stdout.split()
        if not windows:
            raise Abort("the program's window did not show")
        self.window = windows[-1]
        self.step("the window gets the focus")
        subprocess.run(["xdotool", "windowfocus", "--sync", self.window], check=True, timeout=10)
        time.sleep(2 * PAUSE)

    def refocus(self, label):
        """Gives the program's main window the input focus again, as a click on it would."""
        self.step(label)
        subprocess.run(["xdotool", "windowfocus", "--sync", self.window], check=True, timeout=10)
        time.sleep(2 * PAUSE)

    def start_orca(self):
        prefs = os.path.join(self.scratch, "orca")
        os.makedirs(prefs)
        with open(os.path.join(prefs, "user-settings.conf"), "w") as f:
            json.dump(ORCA_SETTINGS, f)
        with open(os.path.join(self.scratch, "orca-output.txt"), "w") as output:
            self.orca = subprocess.Popen(["orca", "-u", prefs, "--debug-file", self.transcript_path],
                                         stdout=output, stderr=subprocess.STDOUT)
        wait_until(lambda: self.orca.poll() is not None or orca_listens(), 30, "Orca did not listen")
        if self.orca.poll() is not None:
            raise Abort(f"Orca exited at start with status {self.orca.returncode}")
        time.sleep(PAUSE)  # Orca says that it is on

    def step(self, label):
        self.steps.append((clock(), label))

    def key(self, key, label=None):
        self.step(label or key)
        subprocess.run(["xdotool", "key", key], check=True, timeout=10)
        time.sleep(PAUSE)

    def wait_for_run_end(self):
        """Waits for the program to say that its run has ended; returns the clock then."""
        end = time.monotonic() + RUN_TIMEOUT
        while time.monotonic() < end:
            ready, _, _ = select.select([self.program.stdout], [], [], 1.0)
            if ready:
                line = self.program.stdout.readline()
                if line.strip() == b"run ended":
                    self.step("the run ends")
                    return self.steps[-1][0]
                if not line:
                    raise Abort("the program exited during the run")
        raise Abort(f"the run did not end within {RUN_TIMEOUT} s")

    def finish(self):
        """Ends Orca and the program, then reads what Orca said."""
        if self.orca and self.orca.poll() is None:
            self.orca.send_signal(signal.SIGTERM)
            # Orca waits for events in C and runs its signal handler with the next event
            # that it gets: a click on the bare screen, away from the window, is one.
            end = time.monotonic() + 20
            while self.orca.poll() is None and time.monotonic() < end:
                try:
                    self.orca.wait(1)
                except subprocess.TimeoutExpired:
                    subprocess.run(["xdotool", "mousemove", "1270", "1010", "click", "1"], timeout=10)
            if self.orca.poll() is None:
                self.orca.kill()
                self.orca.wait()
                raise Abort("Orca did not exit within 20 s; its transcript may be cut short")
        if self.program and self.program.poll() is None:
            self.program.terminate()
            self.program.wait(10)
        if self.orca:
            self.utterances = read_transcript(self.transcript_path)

    def said_in(self, label, index=0):
        """Everything Orca said from the index-th step called label until the next step."""
        starts = [i for i, (_, l) in enumerate(self.steps) if l == label]
        i = starts[index]
        begin = self.steps[i][0]
        end = self.steps[i + 1][0] if i + 1 < len(self.steps) else float("inf")
        return [text for t, text in self.utterances if begin <= t < end and not is_key_echo(text)]

    def print_transcript(self):
        print("Orca's transcript, by step:", flush=True)
        steps = self.steps + [(float("inf"), None)]
        first = self.steps[0][0] if self.steps else 0.0
        for (begin, label), (end, _) in zip(steps, steps[1:]):
            print(f"  [{begin - first:7.2f} s] {label}")
            for t, text in self.utterances:
                if begin <= t < end:
                    print(f"      {t - first:7.2f} s  '{text}'")
        sys.stdout.flush()


SPEECH = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d+) - SPEECH OUTPUT: '(.*)'(?: voice=\w+)? ?\{.*\}$", re.S)


def read_transcript(path):
    """[(clock, utterance)] from Orca's debug file, whose entries may run over several lines."""
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
    except FileNotFoundError:
        raise Abort("Orca wrote no debug file")
    found = []
    for entry in re.split(r"\n(?=\d\d:\d\d:\d\d\.\d+ - )", text):
        match = SPEECH.match(entry.strip())
        if match:
            h, m, s, said = match.groups()
            found.append((int(h) * 3600 + int(m) * 60 + float(s), said))
    return found


KEY_ECHOES = {"tab", "left tab", "shift", "left shift", "down", "up", "left", "right", "space", "home", "end", "return",
              "f11", "escape"}


def is_key_echo(text):
    """Orca names each key as it is pressed: 'tab ', 'down '."""
    return text.strip().lower() in KEY_ECHOES


def joined(utterances):
    return " | ".join(utterances)


def scenario(session):
    """Open the lesson view for the class and go back to the window; Tab to the crosses, choose one
    with an arrow key, run it from Compute to its end (a fair, random run), come back by Tab to the
    count and the crosses, read the chart bar by bar, then the lesson view's last bar."""
    session.key("F11", "F11 opens the lesson view")
    session.refocus("the window gets the focus back")
    # From the text box: the chart, Clear (Compute is not yet available), the count, the crosses.
    for _ in range(4):
        session.key("Tab")
    session.key("Down")
    for _ in range(3):
        session.key("shift+Tab")
    session.key("space")
    run_end = session.wait_for_run_end()
    time.sleep(2 * PAUSE)
    # Compute gave the chart the keyboard: from there Tab goes round to it again.
    session.key("Tab", "Tab to Clear after the run")
    session.key("Tab", "Tab to the count after the run")
    session.key("Tab", "Tab to the crosses after the run")
    session.key("Tab", "Tab to the text")
    session.key("Tab", "Tab to the chart")
    session.key("Right", "Right to the next bar")
    session.key("End", "End to the last bar")
    session.key("ctrl+2", "Ctrl+2 for the faster pace")
    session.key("ctrl+c", "Ctrl+C copies")
    session.key("shift+Tab", "Shift+Tab to the teaching text")
    session.key("Tab", "Tab back to the chart")
    session.key("Tab", "Tab to Clear")
    session.key("space", "Space on Clear")
    session.key("ctrl+z", "Ctrl+Z brings the run back")
    session.key("F11", "F11 closes the lesson view")
    session.key("F11", "F11 opens the lesson view again")
    session.key("End", "End to the lesson view's last bar")
    session.key("Escape", "Escape closes the lesson view")
    # A cross of another lesson, from the chart's menu: its last item is their submenu.
    session.refocus("the window gets the focus back again")
    session.key("shift+Tab", "Shift+Tab from Clear to the chart")
    session.key("shift+F10", "Shift+F10 opens the chart's menu")
    session.key("Up", "Up to the other lessons' crosses")
    session.key("Right", "Right opens them")
    for _ in range(6):
        session.key("Down", "Down to 9:7")
    session.key("Return", "Return chooses 9:7")
    session.key("F11", "F11 opens the lesson view on 9:7")
    session.key("Home", "Home to the first cell of 9:7")
    session.key("End", "End to the last bar of 9:7")
    session.key("Escape", "Escape closes the lesson view again")
    session.finish()
    session.print_transcript()

    crosses = joined(session.said_in("Tab", 3))
    check("Tab enters the crosses at the first while none is chosen",
          "1:4:6:4:1" in crosses and "radio button" in crosses, crosses)
    down = joined(session.said_in("Down"))
    check("Down moves to 9:3:3:1 and chooses it", "9:3:3:1" in down and re.search(r"(?<!not )selected", down)
          and "not selected" not in down, down)
    compute = joined(session.said_in("shift+Tab", 2))
    check("Shift+Tab reaches Compute, now available", "Изчисли push button" in compute
          and "unavailable" not in compute, compute)

    space = session.steps[[label for _, label in session.steps].index("space")][0]
    late = [(t, text) for t, text in session.utterances
            if space + QUIET_AFTER_KEY <= t < run_end + 2 * PAUSE and not is_key_echo(text)]
    ticks = [text for t, text in late if t < run_end - 0.5]
    check("nothing is said while the run goes on, the lesson view open", not ticks, joined(ticks[:5]))
    ends = [text for t, text in late if t >= run_end - 0.5]
    summary = re.search(r"Опитът приключи след (\d[\d\u00a0 ]*) тегления: клас \S+ пръв събра 644 попадения\. "
                        r"(Разликата .* може да се обясни със случайността|Само от случайност разлика, поне толкова "
                        r"голяма, .* редки случаи\. В истински опит .* съотношението)",
                        joined(ends))
    check("the end of the run is said once, with its draws, its class and the test's verdict",
          len(ends) == 1 and summary, joined(ends))
    draws = summary[1] if summary else "?"  # as the locale groups it: "1 145"
    digits = re.sub(r"\D", "", draws)

    after = joined(session.said_in("space"))
    check("Compute hands the keyboard to the chart, not to Clear", "Фенотипен клас A_B_" in after
          and "Изчисти" not in after, after)

    count = session.said_in("Tab to the count after the run")
    check("the count is said once, whole", sum(digits in u for u in count) == 1
          and not any(re.search(r"\b\d+ selected", u) for u in count), joined(count))
    back = joined(session.said_in("Tab to the crosses after the run"))
    check("Tab enters the crosses at the chosen one", "9:3:3:1" in back and "1:4:6:4:1" not in back
          and "not selected" not in back, back)

    def reads_bar(said, name, grid):
        """The bar's class, its hits of the run's draws, their frequency and the grid's share, all spoken."""
        return (f"Фенотипен клас {name}" in said and re.search(rf"Попадения: \d+ от {re.escape(draws)} тегления", said)
                and re.search(r"Наблюдавана честота: \d+,\d\d%", said) and f"По решетката: {grid}" in said)

    chart = joined(session.said_in("Tab to the chart"))
    check("Tab reaches the chart at its first bar: class, hits, frequency and the grid's 9/16",
          reads_bar(chart, "A_B_", "9/16"), chart)
    right = joined(session.said_in("Right to the next bar"))
    check("Right reads the next bar in full, with the grid's 3/16",
          reads_bar(right, "A_bb", "3/16") and "9/16" not in right, right)
    end = joined(session.said_in("End to the last bar"))
    check("End reads the last bar in full, with the grid's 1/16", reads_bar(end, "aabb", "1/16"), end)
    pace = joined(session.said_in("Ctrl+2 for the faster pace"))
    check("a new pace is said", "Темпо: 100 тегления в секунда" in pace, pace)
    copied = joined(session.said_in("Ctrl+C copies"))
    check("a copy is said", "Резултатите са копирани" in copied, copied)
    back = joined(session.said_in("Ctrl+Z brings the run back"))
    check("the run that Clear replaced comes back, and that is said",
          f"Предишният опит е върнат: {draws} тегления, опитът е завършен" in back, back)
    opened = joined(session.said_in("F11 opens the lesson view again"))
    check("the lesson view says what it is, and its first cell", "Изглед за урок" in opened
          and "AABB, фенотипен клас A_B_" in opened, opened)
    lesson = joined(session.said_in("End to the lesson view's last bar"))
    check("End reads the lesson view's last bar in full, with the grid's 1/16",
          reads_bar(lesson, "aabb", "1/16"), lesson)

    others = joined(session.said_in("Up to the other lessons' crosses"))
    check("the chart's menu offers the other lessons' crosses", "Кръстосвания от другите уроци" in others, others)
    nine_seven = joined(session.said_in("Down to 9:7", 5))
    check("the menu names the cross 9:7 and what it shows", "9:7 – комплементарни гени" in nine_seven, nine_seven)
    chosen = joined(session.said_in("Return chooses 9:7"))
    check("the window's caption names the chosen 9:7", "генетика – 9:7 – комплементарни гени frame" in chosen, chosen)
    opened = joined(session.said_in("F11 opens the lesson view on 9:7"))
    check("the lesson view names 9:7", "Изглед за урок – Биология - генетика – 9:7 – комплементарни гени" in opened,
          opened)
    first = joined(session.said_in("Home to the first cell of 9:7"))
    check("Home reads the first cell of 9:7's square", "AABB, фенотипен клас A_B_" in first, first)
    last = joined(session.said_in("End to the last bar of 9:7"))
    check("End reads the last bar of 9:7, its class of seven sixteenths",
          "Фенотипен клас A_bb, aaB_ и aabb" in last and "По решетката: 7/16" in last, last)


def explore(session, keys):
    for key in keys.split():
        if key == "run":
            session.wait_for_run_end()
            time.sleep(2 * PAUSE)
        elif key.startswith("pause:"):
            time.sleep(float(key.split(":", 1)[1]))
        else:
            session.key(key)
    session.finish()
    session.print_transcript()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program")
    parser.add_argument("--scratch", required=True, help="a directory of its own for Orca's files")
    parser.add_argument("--keys", help="type these xdotool keys instead of the scenario")
    parser.add_argument("--transcript", help="copy Orca's whole debug file here")
    args = parser.parse_args()

    session = Session(args.program, args.scratch)
    try:
        session.start()
        if args.keys is not None:
            explore(session, args.keys)
        else:
            scenario(session)
    except (Abort, subprocess.SubprocessError, OSError) as error:
        check("the session ran to its end", False, str(error))
        try:
            session.finish()
            session.print_transcript()
        except (Abort, subprocess.SubprocessError, OSError):
            pass
    finally:
        for process in (session.program, session.orca):
            if process and process.poll() is None:
                process.kill()
        if args.transcript and os.path.exists(session.transcript_path):
            with open(session.transcript_path, "rb") as source, open(args.transcript, "wb") as copy:
                copy.write(source.read())
    if args.keys is None:
        finish()
    sys.exit(1 if check.failed else 0)


if __name__ == "__main__":
    main()
