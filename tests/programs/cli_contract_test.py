#!/usr/bin/env python3
"""Checks the command-line contract of morvantex-cli and morvantex."""
import os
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

    endless = os.path.join(work, "endless.bas")
    with open(endless, "w") as out:
        out.write("LABEL AGAIN\nAGAIN:\nGOTO AGAIN\n")
    r = run([cli, "--timeout", "500", endless])
    check("--timeout ends an endless program with exit 3", r.returncode == 3, repr(r))

    directory = run([cli, work])
    check("a directory as program: exit 2", directory.returncode == 2, repr(directory))

finish()
