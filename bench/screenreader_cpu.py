#!/usr/bin/python3
"""CPU that a run costs with Orca running against without: 20 s of a real run, side by side.

bench/screenreader-cpu starts this inside a private X server and D-Bus session, in a
process namespace of its own, so that every process listed below belongs to the session.
Each round starts the program twice, once alone and once with Orca, drives it by keys
to a run of 9:3:3:1 (Tab to the crosses, Down, Shift+Tab to Compute, Space; with
--count-focused, Tab on to the count box), lets the run settle and then reads the CPU time of every process of the session before and after
20 seconds: utime + stime from /proc/<pid>/stat (clock ticks) and, finer, the time on
CPU of every thread from /proc/<pid>/task/*/schedstat (nanoseconds).
"""

import argparse
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "screenreader"))
import orca_session  # noqa: E402

TICK = os.sysconf("SC_CLK_TCK")


def processes():
    """{pid: name} of every process in this namespace."""
    found = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/cmdline", "rb") as f:
                    argv = f.read().split(b"\0")
            except OSError:
                continue
            if argv and argv[0]:
                name = os.path.basename(argv[0].decode(errors="replace"))
                if name.startswith("python") and len(argv) > 1:
                    name = os.path.basename(argv[1].decode(errors="replace"))
                if "accessibility.conf" in b" ".join(argv).decode(errors="replace"):
                    name += " (accessibility bus)"
                found[int(entry)] = name
    return found


def cpu(pid):
    """(seconds from /proc/pid/stat, seconds from the threads' schedstat), or None if gone."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        ticks = int(fields[11]) + int(fields[12])
        on_cpu = 0
        for task in os.listdir(f"/proc/{pid}/task"):
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                on_cpu += int(f.read().split()[0])
        return ticks / TICK, on_cpu / 1e9
    except (OSError, IndexError, ValueError):
        return None


def measure(program, scratch, with_orca, seconds, count_focused):
    session = orca_session.Session(program, scratch)
    try:
        session.start(with_orca=with_orca)
        keys = ["Tab", "Tab", "Tab", "Down", "shift+Tab", "shift+Tab", "shift+Tab", "space"]
        # Compute gives the focus to Clear as it disables itself; Tab goes on to the count.
        for key in keys + (["Tab"] if count_focused else []):
            session.key(key)
        time.sleep(3)
        me = os.getpid()
        names = {pid: name for pid, name in processes().items() if pid != me}
        before = {pid: cpu(pid) for pid in names}
        start = time.monotonic()
        time.sleep(seconds)
        elapsed = time.monotonic() - start
        after = {pid: cpu(pid) for pid in names}
        if session.program.poll() is not None:
            raise orca_session.Abort("the program ended during the measurement")
        shares = {}
        for pid, name in names.items():
            if before[pid] and after[pid]:
                label = "program" if pid == session.program.pid else name
                shares[label] = tuple(100.0 * (a - b) / elapsed for a, b in zip(after[pid], before[pid]))
        return shares
    finally:
        session.finish()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program")
    parser.add_argument("--scratch", required=True)
    parser.add_argument("--rounds", type=int, default=2)
    parser.add_argument("--seconds", type=float, default=20.0)
    parser.add_argument("--count-focused", action="store_true",
                        help="watch the run from the count box rather than from Clear")
    args = parser.parse_args()

    results = {False: [], True: []}
    for round in range(args.rounds):
        for with_orca in (False, True):
            scratch = os.path.join(args.scratch, f"round{round}-{'orca' if with_orca else 'alone'}")
            os.makedirs(scratch)
            shares = measure(args.program, scratch, with_orca, args.seconds, args.count_focused)
            results[with_orca].append(shares)
            print(f"round {round + 1}, {'with Orca' if with_orca else 'alone'}: "
                  + ", ".join(f"{name} {s[0]:.2f} % ({s[1]:.2f} %)" for name, s in sorted(shares.items())
                              if s[1] >= 0.005), flush=True)

    def mean(rows, name, which):
        values = [row[name][which] for row in rows if name in row]
        return sum(values) / len(values) if values else 0.0

    print(f"\nMean over {args.rounds} rounds of {args.seconds:.0f} s, per cent of one core, "
          "from /proc/<pid>/stat (from schedstat):")
    # Processes that used no measurable CPU either way (shells, the launchers) are left out.
    always = ["program", "orca", "dbus-daemon (accessibility bus)"]
    names = sorted({n for rows in results.values() for row in rows for n, share in row.items() if share[1] >= 0.005})
    for name in always + [n for n in names if n not in always]:
        alone = [mean(results[False], name, i) for i in (0, 1)]
        orca = [mean(results[True], name, i) for i in (0, 1)]
        print(f"  {name:40s} alone {alone[0]:5.2f} ({alone[1]:5.2f})   with Orca {orca[0]:5.2f} ({orca[1]:5.2f})")
    p_alone = mean(results[False], "program", 1)
    p_orca = mean(results[True], "program", 1)
    o = mean(results[True], "orca", 1)
    if p_alone > 0 and p_orca > 0:
        print(f"program with Orca / program alone: {p_orca / p_alone:.2f}; Orca / program: {o / p_orca:.2f} "
              "(schedstat)")


if __name__ == "__main__":
    main()
