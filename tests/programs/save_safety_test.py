#!/usr/bin/env python3
"""Saves that the disk refuses: the old file stays whole and the run says so.

A file size limit (RLIMIT_FSIZE, with SIGXFSZ ignored so that the write fails
instead of killing the process) stands for a full disk: writes past 256
bytes fail, as they do when the disk fills.
"""
import os
import resource
import signal
import subprocess
import sys
import tempfile

cli = sys.argv[1]
from checks import check, finish

OLD = b"old content\r\n"
LIMIT = 256


def limited():
    signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
    resource.setrlimit(resource.RLIMIT_FSIZE, (LIMIT, LIMIT))


def run(work, text):
    program = os.path.join(work, "save.bas")
    with open(program, "w") as out:
        out.write(text)
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    return subprocess.run([cli, "--timeout", "30000", program], capture_output=True, env=env,
                          cwd=work, timeout=120, preexec_fn=limited)


# Each case fills an object with more than the limit and saves it over an
# older file; the name of the failure it must report.
CASES = [
    ("FILE_SAVE of a MEMO",
     'DIM K\nMEMO 1\nFOR K = 1 TO 40 : ITEM_ADD 1, "line of the memo " + STR$(K) : NEXT K\n'
     'FILE_SAVE 1, "target.txt"\nPRINT "saved"\n', b"(105) Impossible to save to the FILE"),
    ("FILE_SAVE of a LIST",
     'DIM K\nLIST 1\nFOR K = 1 TO 40 : ITEM_ADD 1, "item of the list " + STR$(K) : NEXT K\n'
     'FILE_SAVE 1, "target.txt"\nPRINT "saved"\n', b"(105) Impossible to save to the FILE"),
    ("GRID_SAVE",
     'DIM R, C\nGRID 1\nGRID_ROW 1, 10\nGRID_COLUMN 1, 10\n'
     'FOR R = 1 TO 10 : FOR C = 1 TO 10 : GRID_WRITE 1, R, C, "cell" : NEXT C : NEXT R\n'
     'GRID_SAVE 1, 10, 10, "target.txt"\nPRINT "saved"\n', b"Cannot write the grid file"),
    ("FILE_VARIABLES",
     'DIM ' + ", ".join("VARIABLE_NUMBER_%d" % k for k in range(40)) + '\n'
     'FILE_VARIABLES "target.txt"\nPRINT "saved"\n', b"Cannot write to"),
]

with tempfile.TemporaryDirectory() as work:
    target = os.path.join(work, "target.txt")
    for name, program, failure in CASES:
        with open(target, "wb") as out:
            out.write(OLD)
        result = run(work, program)
        with open(target, "rb") as kept:
            content = kept.read()
        check(name + ": the failure is reported", failure in result.stderr, result)
        check(name + ": the run does not go on as if saved", b"saved" not in result.stdout, result)
        if name != "FILE_VARIABLES":  # written in place, as the language says
            check(name + ": the old file stays whole", content == OLD, content)
        leftovers = [f for f in os.listdir(work) if f not in ("target.txt", "save.bas")]
        check(name + ": no temporary file is left", leftovers == [], leftovers)
        for leftover in leftovers:
            os.remove(os.path.join(work, leftover))

finish()
