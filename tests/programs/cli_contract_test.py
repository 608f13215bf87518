#!/usr/bin/env python3
"""Checks the command-line contract of morvantex-cli and morvantex."""
import os
import re
import subprocess
import sys
import tempfile

cli, gui = sys.argv[1], sys.argv[2]
from checks import check, finish


def run(command, **kwargs):
    return subprocess.run(command, capture_output=True, timeout=60, **kwargs)



with tempfile.TemporaryDirectory() as work:
    missing = os.path.join(work, "missing.bas")
    r = run([cli, missing])
    check("missing program file: exit 2 with a clear message",
          r.returncode == 2 and b"missing.bas" in r.stderr, repr(r))

    r = run([cli])
    check("no program: exit 2", r.returncode == 2 and b"no program" in r.stderr, repr(r))

    r = run([cli, "--bogus", missing])
    check("unknown option: exit 2", r.returncode == 2 and b"--bogus" in r.stderr, repr(r))

    r = run([cli, "--timeout", "abc", missing])
    check("bad timeout: exit 2", r.returncode == 2, repr(r))

    for exe in (cli, gui):
        name = os.path.basename(exe)
        r = run([exe, "--help"])
        check(f"{name} --help", r.returncode == 0 and b"Usage:" in r.stdout, repr(r))
        r = run([exe, "--version"])
        check(f"{name} --version", r.returncode == 0 and b"0.9.28i12" in r.stdout, repr(r))

    # The help follows the locale's messages: French or English, the same options.
    def options(text):
        return sorted(set(re.findall(rb"(?<![\w-])(--[a-z][a-z-]*)", text)))
    english = None
    for variables, wanted in (({"LANG": "C"}, b"Usage:"), ({"LANG": "fr_FR.UTF-8"}, "Utilisation :".encode()),
                              ({"LANG": "en_GB.UTF-8", "LC_MESSAGES": "fr_FR.UTF-8"}, "Utilisation :".encode()),
                              ({"LANG": "fr_FR.UTF-8", "LC_ALL": "C"}, b"Usage:")):
        env = {k: v for k, v in os.environ.items() if k not in ("LANG", "LC_ALL", "LC_MESSAGES")}
        env.update(variables)
        r = subprocess.run([cli, "--help"], capture_output=True, env=env, timeout=60)
        english = english or (options(r.stdout) if wanted == b"Usage:" else None)
        check(f"--help with {variables}", r.returncode == 0 and r.stdout.startswith(wanted)
              and options(r.stdout) == english, (r.stdout.decode(errors="replace"), english))

    endless = os.path.join(work, "endless.bas")
    with open(endless, "w") as out:
        out.write("LABEL AGAIN\nAGAIN:\nGOTO AGAIN\n")
    r = run([cli, "--timeout", "500", endless])
    check("--timeout ends an endless program with exit 3", r.returncode == 3, repr(r))

    # The windows are loaded only when a program needs them, and what it
    # printed before is on the main window when it comes.
    def program(name, text):
        file = os.path.join(work, name)
        with open(file, "w") as out:
            out.write(text)
        return file

    plain = program("plain.bas", 'DIM S$, I%\nFOR I% = 1 TO 3\nS$ = S$ + STR$(I%)\nNEXT I%\nPRINT S$\n')
    r = run([cli, plain], env=dict(os.environ, LD_DEBUG="files"))
    check("a program without windows runs without the window libraries",
          r.returncode == 0 and r.stdout == b"123\n" and b"libQt6" not in r.stderr, r.stdout)
    # The rules try a function's name under several argument patterns; a
    # core function found under another one loads nothing.
    core_only = program("core.bas", 'DIM S$, K, X\nS$ = "abc"\nK = LEN(S$) + LEN(S$)\n'
                                    'X = VAL("2") * INSTR(S$, "c") + ABS(0 - 1)\nPRINT K + X\n')
    r = run([cli, core_only], env=dict(os.environ, LD_DEBUG="files"))
    check("core functions in any argument pattern load no window library",
          r.returncode == 0 and r.stdout == b"13\n" and b"morvantex-desktop" not in r.stderr,
          r.stdout)
    later = program("later.bas", 'PRINT "@@@@@@@@"\nDIM X, Y, D\nFOR X = 0 TO 60\nFOR Y = 0 TO 13\n'
                                 'IF COLOR_PIXEL_RED(0, X, Y) < 128 THEN D = D + 1\nNEXT Y\nNEXT X\n'
                                 'IF D > 20 THEN PRINT "drawn"\nPRINT "A";\nPRINT "B"\nBUTTON 1\n'
                                 'PRINT OBJECT_EXISTS(1)\n')
    r = run([cli, later])
    check("windows loaded during a run show what was printed before",
          r.returncode == 0 and r.stdout == b"@@@@@@@@\ndrawn\nAB\n1\n", r)

    # Texts that stay on their line wait for the window's font for their
    # widths: drawn where they would have been had the window been there
    # from the start, even when it comes in the middle of a line.
    columns = 'PRINT "A";\nPRINT "B"\n'
    r = run([cli, program("columns.bas", columns)], env=dict(os.environ, LD_DEBUG="files"))
    check("a line printed in parts needs no window libraries",
          r.stdout == b"AB\n" and b"libQt6" not in r.stderr, r.stdout)
    # A position set in the middle of a line (PRINT_X_LOCATE) starts over.
    drawn = ('DIM X, Y, D\n%sPRINT "Ab";\nPRINT "Cd";\nPRINT "E"\nPRINT "HH";\n'
             'PRINT_X_LOCATE 0\nPRINT "I"\nPRINT "F";\n'
             'D = COLOR_PIXEL_RED(0, 0, 0)\nPRINT "G"\nD = 0\nFOR X = 0 TO 60\nFOR Y = 0 TO 50\n'
             'IF COLOR_PIXEL_RED(0, X, Y) < 128 THEN D = D + X * 100 + Y\nNEXT Y\nNEXT X\nPRINT D\n')
    early = run([cli, program("early.bas", drawn % "D = COLOR_PIXEL_RED(0, 0, 0)\n")])
    late = run([cli, program("late.bas", drawn % "")])
    check("a line printed before the window is drawn as with the window",
          early.returncode == 0 and early.stdout == late.stdout and
          early.stdout.split()[-1] != b"0", (early.stdout, late.stdout))

    # Scripted actions wait for the program: its start has run and it waits
    # for events, even when a statement of the start lets messages through.
    clicks = program("clicks.bas", 'LABEL C\nBUTTON 1 : ON_CLICK 1, C\nBUTTON 2\nPRINT "started"\n'
                                   'END\nC:\nPRINT "clicked"\nRETURN\n')
    script = os.path.join(work, "clicks.txt")
    with open(script, "w") as out:
        out.write("click 1\n")
    r = run([cli, "--timeout", "60000", "--events", script, clicks])
    check("an action sent at once waits until the start has run",
          r.returncode == 0 and r.stdout == b"started\nclicked\n", r)

    with open(script, "w") as out:
        out.write("# a comment\nclick 1\nklick 1\nwait soon\n")
    r = run([cli, "--timeout", "60000", "--events", script, clicks])
    check("lines of the script that cannot be read are named with their numbers, exit 2",
          r.returncode == 2 and b"line 3: unknown action: klick 1" in r.stderr and
          b"line 4: wait takes milliseconds: wait soon" in r.stderr and r.stdout == b"", r)

    with open(script, "w") as out:
        out.write("click 7\nclick 1\n")
    r = run([cli, "--timeout", "60000", "--events", script, clicks])
    check("an action on an object that does not exist is reported with its line, exit 2",
          r.returncode == 2 and r.stderr == b"[events] line 1: no object 7: click 7\n" and
          r.stdout == b"started\nclicked\n", r)

    # An external error stops the program: it did not finish.
    external = program("external.bas", 'PRINT "before"\nPRINT 1/0\nPRINT "after"\n')
    r = run([cli, external])
    check("an external error stops the program with exit 1",
          r.returncode == 1 and r.stdout == b"before\n" and b"Erreur Externe" in r.stderr, r)

    directory = run([cli, work])
    check("a directory as program: exit 2", directory.returncode == 2, repr(directory))

finish()
