#!/usr/bin/env python3
"""Runs the cases of a .bas test file through morvantex-cli.

A file holds one or more cases; each starts at a line "'=== name" and is run
as a program of its own (its line 1 is the line after the marker). A case
states what it expects on lines of their own:
  ' expect: TEXT    the next line of standard output
  ' error: TEXT     the next line of standard error
  ' exit: N         the exit status (default 0, or 1 when an error is expected)
  ' answers: LIST   passed as --answers
  ' args: A B       the program's own arguments ($NAME takes the environment's value)
  ' stdin: TEXT     a line of standard input
  ' file: NAME      the program is written under this name (default case.bas)
  ' write: NAME TEXT  another file beside it ("\\n" in TEXT starts a new line)
  ' events: ACTION  a line of the --events script (click 1, wait 100 ...)
Standard output and standard error must match the expectations exactly.
"""
import os
import re
import subprocess
import sys
import tempfile

DIRECTIVE = re.compile(
    r"^\s*' (expect|error|exit|answers|args|stdin|file|write|events):(?: (.*))?$")


def parse_cases(path):
    cases = []
    current = None
    with open(path, encoding="utf-8") as source:
        for raw in source.read().split("\n"):
            if raw.startswith("'=== "):
                current = {"name": raw[5:].strip(), "lines": [], "expect": [], "error": [],
                           "exit": None, "answers": None, "args": [], "stdin": [],
                           "file": "case.bas", "write": [], "events": []}
                cases.append(current)
                continue
            if current is None:
                continue
            current["lines"].append(raw)
            match = DIRECTIVE.match(raw)
            if not match:
                continue
            key, value = match.group(1), match.group(2) or ""
            if key in ("expect", "error", "stdin", "events"):
                current[key].append(value)
            elif key == "exit":
                current["exit"] = int(value)
            elif key == "answers":
                current["answers"] = value
            elif key == "args":
                current["args"] = [os.path.expandvars(word) for word in value.split()]
            elif key == "file":
                current["file"] = value
            elif key == "write":
                name, _, text = value.partition(" ")
                current["write"].append((name, text.replace("\\n", "\n")))
    return cases


def run_case(cli, case, workdir):
    program = os.path.join(workdir, case["file"])
    with open(program, "w", encoding="utf-8") as out:
        out.write("\n".join(case["lines"]))
    for name, text in case["write"]:
        with open(os.path.join(workdir, name), "w", encoding="utf-8") as out:
            out.write(text)
    command = [cli, "--timeout", "60000"]
    if case["events"]:
        events = os.path.join(workdir, "events.txt")
        with open(events, "w", encoding="utf-8") as out:
            out.write("\n".join(case["events"]) + "\n")
        command += ["--events", events]
    if case["answers"] is not None:
        command += ["--answers", case["answers"]]
    command += [program] + case["args"]
    stdin = "".join(line + "\n" for line in case["stdin"])
    result = subprocess.run(command, input=stdin.encode(), capture_output=True, cwd=workdir,
                            timeout=120)
    stdout = result.stdout.decode("utf-8", "replace").splitlines()
    stderr = result.stderr.decode("utf-8", "replace").splitlines()
    expected_exit = case["exit"]
    if expected_exit is None:
        expected_exit = 1 if case["error"] else 0
    problems = []

    def shown(lines):
        return lines if len(lines) <= 12 else lines[:12] + [f"... {len(lines) - 12} more lines"]

    if stdout != case["expect"]:
        problems.append(f"stdout {shown(stdout)!r}\n     expected {case['expect']!r}")
    if stderr != case["error"]:
        problems.append(f"stderr {shown(stderr)!r}\n     expected {case['error']!r}")
    if result.returncode != expected_exit:
        problems.append(f"exit {result.returncode}, expected {expected_exit}")
    return problems


def run_cases(cli, cases):
    """Runs each case in a folder of its own and prints one line a case;
    the exit status: 1 when a case failed."""
    failed = 0
    for case in cases:
        with tempfile.TemporaryDirectory() as workdir:
            problems = run_case(cli, case, workdir)
        if problems:
            failed += 1
            print(f"FAIL {case['name']}")
            for problem in problems:
                print("  - " + problem)
        else:
            print(f"ok   {case['name']}")
    print(f"{len(cases) - failed} passed, {failed} failed")
    return 1 if failed else 0


def main():
    cli, path = sys.argv[1], sys.argv[2]
    cases = parse_cases(path)
    if not cases:
        print(f"{path}: no cases")
        return 1
    return run_cases(cli, cases)


if __name__ == "__main__":
    sys.exit(main())
