#!/usr/bin/env python3
"""Writes a generated program of about 100,000 lines in each benchmark language:
9,090 SUBs (procedures), each with a local, an IF block and arithmetic, called
once each from the main flow. Timing it measures how preparing a large program
and its first run through grow with its size.

Usage: bench/generate_bigprog.py FOLDER [SUBS]   (writes bigprog.bas, .gbs, .yab, .bbc, .lua)
"""
import os
import sys

SUBS = 9090


def statements(subs=SUBS):
    """Statements run: per call the call, DIM_LOCAL, two assignments, the IF,
    one branch, the jump past the other branch and END_SUB; then DIM and PRINT."""
    return subs * 8 + 2


# Each language: the lines before the calls, one call, the lines after them,
# one SUB ({k} its number, {c} its constant), and whether SUBs come first.
LANGUAGES = {
    ".bas": (["' Generated: a large program of many SUBs, each called once.", "DIM S"],
             "P{k}({k})", ["PRINT S", "END"],
             ["SUB P{k}(A%)", "  DIM_LOCAL T%", "  T% = A% * 3 + {c}", "  IF MOD(T%, 7) = 0",
              "    S = S + T%", "  ELSE", "    S = S + 1", "  END_IF", "  S = S + T% / 4", "END_SUB"],
             False),
    ".gbs": (["Public Sub Main()"], "  P{k}({k})", ["  Print s", "End"],
             ["Public Sub P{k}(a As Integer)", "  Dim t As Integer", "  t = a * 3 + {c}",
              "  If t Mod 7 = 0 Then", "    s = s + t", "  Else", "    s = s + 1", "  Endif",
              "  s = s + t / 4", "End"],
             True),
    ".yab": (["s = 0"], "p{k}({k})", ['print str$(s, "%.15g")', "end"],
             ["sub p{k}(a)", "  local t", "  t = a * 3 + {c}", "  if mod(t, 7) = 0 then",
              "    s = s + t", "  else", "    s = s + 1", "  endif", "  s = s + t / 4", "end sub"],
             False),
    ".bbc": (["S = 0"], "PROCp{k}({k})",
             ["@% = &01001100", 'F% = OPENOUT("brandy-out.txt")', "BPUT#F%, STR$(S)", "CLOSE#F%", "QUIT"],
             ["DEF PROCp{k}(A%)", "LOCAL T%", "T% = A% * 3 + {c}", "IF T% MOD 7 = 0 THEN",
              "  S = S + T%", "ELSE", "  S = S + 1", "ENDIF", "S = S + T% / 4", "ENDPROC"],
             False),
    ".lua": ([], "p{k}({k})", ['print(string.format("%.15g", s))'],
             ["function p{k}(a)", "  local t", "  t = a * 3 + {c}", "  if t % 7 == 0 then",
              "    s = s + t", "  else", "    s = s + 1", "  end", "  s = s + t / 4", "end"],
             True),
}

# Lines that must stand before everything else (declarations of globals).
PREAMBLE = {".gbs": ["Public s As Float = 0"], ".lua": ["s = 0"]}


def program(suffix, subs):
    head, call, tail, sub, subs_first = LANGUAGES[suffix]
    main = head + [call.format(k=k) for k in range(1, subs + 1)] + tail
    bodies = [line.format(k=k, c=k % 13) for k in range(1, subs + 1) for line in sub]
    return PREAMBLE.get(suffix, []) + (bodies + main if subs_first else main + bodies)


def write(folder, subs=SUBS):
    """Writes bigprog with each suffix into folder; returns suffix -> path."""
    paths = {}
    for suffix in LANGUAGES:
        path = os.path.join(folder, "bigprog" + suffix)
        with open(path, "w") as text:
            text.write("\n".join(program(suffix, subs)) + "\n")
        paths[suffix] = path
    return paths


if __name__ == "__main__":
    folder = sys.argv[1] if len(sys.argv) > 1 else "."
    for suffix, path in write(folder, int(sys.argv[2]) if len(sys.argv) > 2 else SUBS).items():
        print(path)
