#!/usr/bin/env python3
"""morvantex-cli --check, --errors=json, --format and --check-format on real files."""
import json
import os
import subprocess
import sys
import tempfile

cli = sys.argv[1]
from checks import check, finish


def run(*args):
    return subprocess.run([cli, *args], capture_output=True, timeout=120)


def write(folder, name, text, encoding="utf-8"):
    path = os.path.join(folder, name)
    with open(path, "w", encoding=encoding, newline="") as out:
        out.write(text)
    return path


with tempfile.TemporaryDirectory() as work:
    clean = write(work, "clean.bas", "DIM A\nA = 1\nPRINT A\nEND\n")
    r = run("--check", clean)
    check("a clean program: exit 0, nothing said", r.returncode == 0 and r.stdout == b"", repr(r))

    broken = write(work, "broken.bas",
                   "DIM K\nFOR K = 1 TO 2\nEND_WHILE\n  FROB 1\nGOTO NOWHERE\nX = 1\n")
    r = run("--check", "--errors=json", broken)
    problems = [json.loads(line) for line in r.stdout.decode().splitlines()]
    check("--check: exit 1 when it finds problems", r.returncode == 1, repr(r))
    check("--check reports every problem, not only the first",
          [(p["line"], p["code"]) for p in problems] ==
          [(2, "S10"), (3, "S12"), (4, "E32"), (5, "E56"), (6, "undeclared-variable"),
           (6, "unreachable")],
          problems)
    frob = problems[2]
    check("a JSON problem: file, line, column, number, text, statement, hint",
          frob["file"] == broken and frob["column"] == 3 and frob["number"] == 32 and
          frob["severity"] == "error" and frob["message"] == "(32) Illegal instruction" and
          frob["statement"] == "FROB 1" and "FROB" in frob["hint"], frob)
    check("a warning has no number", problems[4]["number"] is None and
          problems[4]["severity"] == "warning", problems[4])
    check("nothing ran", b"" == r.stderr, repr(r))

    r = run("--check", "--allow", "undeclared-variable", broken)
    check("--allow silences a warning; lines for people by default",
          r.returncode == 1 and b"undeclared" not in r.stdout and
          f"{broken}:4:3: error E32: (32) Illegal instruction".encode() in r.stdout, repr(r))
    r = run("--check", "--no-warnings", write(work, "warned.bas", "X = 1\n"))
    check("--no-warnings: warnings only is clean", r.returncode == 0, repr(r))
    r = run("--check", os.path.join(work, "missing.bas"))
    check("--check of a missing file: exit 2", r.returncode == 2, repr(r))

    # A normal run: the catalogue line stays, the JSON line follows it.
    failing = write(work, "failing.bas", "DIM A\nPRINT 1\nA = 1 / \"x\"\n")
    plain = run(failing)
    r = run("--errors=json", failing)
    lines = r.stderr.decode().splitlines()
    check("a run's catalogue line is unchanged by --errors=json",
          plain.returncode == 1 and r.returncode == 1 and
          lines[0] == plain.stderr.decode().splitlines()[0] and lines[0].endswith("Line : 3"),
          repr((plain, r)))
    error = json.loads(lines[1])
    check("a run's error as JSON", error["line"] == 3 and error["column"] == 1 and
          error["statement"] == "A = 1 / \"x\"" and lines[0].startswith(error["message"]),
          error)
    r = run("--errors=json", write(work, "structure.bas", "PRINT 1\nEND_IF\n"))
    error = json.loads(r.stderr.decode().splitlines()[1])
    check("a structure error as JSON names the line the editor marks",
          error["line"] == 2 and error["code"] == "S5", error)
    r = run("--errors=xml", clean)
    check("--errors takes json or text", r.returncode == 2, repr(r))

    # Formatting: indented as the editor does, once and for all.
    messy = "for k = 1 to 2\nif k = 1\nprint \"for\" : rem print\nelse\n    print k\nend_if\nnext k\n"
    tidy = 'FOR k = 1 TO 2\n  IF k = 1\n    PRINT "for" : rem print\n  ELSE\n    PRINT k\n  END_IF\nNEXT k\n'
    path = write(work, "messy.bas", messy)
    r = run("--format", path)
    check("--format prints the program formatted", r.returncode == 0 and r.stdout.decode() == tidy,
          repr(r))
    r = run("--check-format", path)
    check("--check-format: exit 1 where formatting would change the file",
          r.returncode == 1 and b"messy.bas" in r.stdout, repr(r))
    r = run("--format", "--in-place", path)
    with open(path, encoding="utf-8", newline="") as formatted:
        check("--format --in-place rewrites the file", formatted.read() == tidy, repr(r))
    r = run("--check-format", path)
    check("formatting is idempotent: --check-format exits 0 afterwards", r.returncode == 0, repr(r))
    latin = write(work, "latin.bas", 'print "été"\r\n', encoding="cp1252")
    run("--format", "--in-place", latin)
    with open(latin, "rb") as formatted:
        check("bytes outside the words are kept: Windows-1252 text and CR LF",
              formatted.read() == 'PRINT "été"\r\n'.encode("cp1252"))

finish()
