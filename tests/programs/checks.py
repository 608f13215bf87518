"""What the Python tests of programs share: named checks and the summary."""
import sys

failures = []
count = 0


def check(name, condition, detail=""):
    global count
    count += 1
    print(("ok   " if condition else "FAIL ") + name)
    if not condition:
        failures.append(name)
        if detail != "":
            print("  - " + str(detail)[:2000])


def finish():
    print(f"{count - len(failures)} passed, {len(failures)} failed")
    sys.exit(1 if failures else 0)
