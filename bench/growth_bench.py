#!/usr/bin/env python3
"""How the time of a few statements grows with their work: each case runs at
a size n and at 2n; a ratio near 2 is linear, near 4 quadratic.

    bench/growth_bench.py BUILD/app/morvantex-cli [RUNS] [--gui] [WORD...]

The best of RUNS runs (default 3) is shown. With --gui (under Xvfb) the
windows are shown, as a user sees them: lines and cells are then laid out as
they are added. WORDs pick the cases whose names hold one of them.
"""
import os
import subprocess
import sys
import tempfile
import time

cli = sys.argv[1]
runs = int(sys.argv[2]) if len(sys.argv) > 2 and sys.argv[2].isdigit() else 3
gui = ["--gui"] if "--gui" in sys.argv else []
only = [a for a in sys.argv[2:] if not a.isdigit() and a != "--gui"]  # words of case names

# name, program for a size n (files it needs are written by prepare)
CASES = [
    ("PRINT into a LIST (n lines)",
     lambda n: f'DIM K\nLIST 1\nPRINT_TARGET_IS 1\nFOR K = 1 TO {n} : PRINT "line ";K : NEXT K\n'),
    ("ITEM_ADD on a MEMO (n lines)",
     lambda n: f'DIM K\nMEMO 1\nFOR K = 1 TO {n} : ITEM_ADD 1, "line " + STR$(K) : NEXT K\n'),
    ("GRID_WRITE (n x 99 cells)",
     lambda n: f'DIM R, C\nGRID 1\nGRID_ROW 1, {n + 1}\nGRID_COLUMN 1, 100\n'
               f'FOR R = 1 TO {n} : FOR C = 1 TO 99 : GRID_WRITE 1, R, C, "x" : NEXT C : NEXT R\n'),
    ("GRID_LOAD (n x 100 file)",
     lambda n: f'GRID 1\nGRID_ROW 1, {n}\nGRID_COLUMN 1, 100\nGRID_LOAD 1, "grid{n}.txt"\n'),
    ("ITEM_ADD of one line of n characters on a MEMO",
     lambda n: f'MEMO 1\nITEM_ADD 1, STRING$({n}, "a")\n'),
    ("a sum of n text literals",
     lambda n: 'DIM A$\nA$ = "ab"' + ' + "ab"' * (n - 1) + '\nPRINT LEN(A$)\n'),
    ("an expression of n terms",
     lambda n: 'DIM A\nA = 1' + ' + 1' * (n - 1) + '\nPRINT A\n'),
    ("n nested parentheses",
     lambda n: 'DIM A\nA = ' + '(' * n + '1' + ')' * n + '\nPRINT A\n'),
    ("one DIM of n names",
     lambda n: 'DIM ' + ', '.join(f'V{k}' for k in range(n)) + '\nPRINT 1\n'),
]

# n of each case: large enough that the work, not the start, is measured
SIZES = {"characters": 100000, "LIST": 500, "MEMO": 2000, "GRID": 50, "literals": 125000,
         "terms": 25000, "parentheses": 50000, "names": 100000}


def prepare(folder, n):
    with open(os.path.join(folder, f"grid{n}.txt"), "w", newline="") as out:
        out.write(f"{n}\r\n100\r\n" + "cell\r\n" * (n * 100))


def seconds(folder, program):
    path = os.path.join(folder, "case.bas")
    with open(path, "w") as out:
        out.write(program)
    env = dict(os.environ) if gui else dict(os.environ, QT_QPA_PLATFORM="offscreen")
    start = time.monotonic()
    result = subprocess.run([cli] + gui + [path], cwd=folder, env=env, capture_output=True)
    if result.returncode != 0 or result.stderr:
        sys.exit(f"{program!r} failed: {result.stderr.decode(errors='replace')}")
    return time.monotonic() - start


with tempfile.TemporaryDirectory() as folder:
    print("| case | n | time at n | time at 2n | ratio |")
    print("|---|---|---|---|---|")
    for name, program in CASES:
        n = next(size for word, size in SIZES.items() if word in name)
        if only and not any(word in name for word in only):
            continue
        prepare(folder, n)
        prepare(folder, 2 * n)
        small = min(seconds(folder, program(n)) for _ in range(runs))
        large = min(seconds(folder, program(2 * n)) for _ in range(runs))
        print(f"| {name} | {n} | {small:.2f} s | {large:.2f} s | {large / small:.1f} |")
