"""What the Python test sessions share: one PASS or FAIL line per check, the closing
"N passed, M failed" line, and the exception for a session that cannot go on."""

import sys


class Checks:
    """Counts the checks of one session."""

    def __init__(self):
        self.passed = 0
        self.failed = 0

    def __call__(self, name, ok, detail=""):
        if ok:
            self.passed += 1
            print(f"PASS: {name}", flush=True)
        else:
            self.failed += 1
            print(f"FAIL: {name}" + (f": {detail}" if detail else ""), flush=True)
        return ok

    def summary(self):
        print(f"{self.passed} passed, {self.failed} failed", flush=True)

    def exit_status(self):
        """1 if any check failed or none ran."""
        return 1 if self.failed or not self.passed else 0


class Abort(Exception):
    """A step that later checks cannot do without failed: the session cannot go on."""


check = Checks()


def finish():
    """Prints the closing line and exits with the session's status."""
    check.summary()
    sys.exit(check.exit_status())
