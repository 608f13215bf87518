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


def morvantex(subs):
    lines = ["' Generated: a large program of many SUBs, each called once.", "DIM S"]
    lines += [f"P{k}({k})" for k in range(1, subs + 1)]
    lines += ["PRINT S", "END"]
    for k in range(1, subs + 1):
        lines += [f"SUB P{k}(A%)", "  DIM_LOCAL T%", f"  T% = A% * 3 + {k % 13}",
                  "  IF MOD(T%, 7) = 0", "    S = S + T%", "  ELSE", "    S = S + 1",
                  "  END_IF", "  S = S + T% / 4", "END_SUB"]
    return lines


def gambas(subs):
    lines = ["Public s As Float = 0"]
    for k in range(1, subs + 1):
        lines += [f"Public Sub P{k}(a As Integer)", "  Dim t As Integer",
                  f"  t = a * 3 + {k % 13}", "  If t Mod 7 = 0 Then", "    s = s + t", "  Else",
                  "    s = s + 1", "  Endif", "  s = s + t / 4", "End"]
    lines += ["Public Sub Main()"]
    lines += [f"  P{k}({k})" for k in range(1, subs + 1)]
    lines += ["  Print s", "End"]
    return lines


def yabasic(subs):
    lines = ["s = 0"]
    lines += [f"p{k}({k})" for k in range(1, subs + 1)]
    lines += ['print str$(s, "%.15g")', "end"]
    for k in range(1, subs + 1):
        lines += [f"sub p{k}(a)", "  local t", f"  t = a * 3 + {k % 13}",
                  "  if mod(t, 7) = 0 then", "    s = s + t", "  else", "    s = s + 1",
                  "  endif", "  s = s + t / 4", "end sub"]
    return lines


def brandy(subs):
    lines = ["S = 0"]
    lines += [f"PROCp{k}({k})" for k in range(1, subs + 1)]
    lines += ["@% = &01001100", 'F% = OPENOUT("brandy-out.txt")', "BPUT#F%, STR$(S)",
              "CLOSE#F%", "QUIT"]
    for k in range(1, subs + 1):
        lines += [f"DEF PROCp{k}(A%)", "LOCAL T%", f"T% = A% * 3 + {k % 13}",
                  "IF T% MOD 7 = 0 THEN", "  S = S + T%", "ELSE", "  S = S + 1",
                  "ENDIF", "S = S + T% / 4", "ENDPROC"]
    return lines


def lua(subs):
    lines = ["s = 0"]
    for k in range(1, subs + 1):
        lines += [f"function p{k}(a)", "  local t", f"  t = a * 3 + {k % 13}",
                  "  if t % 7 == 0 then", "    s = s + t", "  else", "    s = s + 1",
                  "  end", "  s = s + t / 4", "end"]
    lines += [f"p{k}({k})" for k in range(1, subs + 1)]
    lines += ['print(string.format("%.15g", s))']
    return lines


WRITERS = {".bas": morvantex, ".gbs": gambas, ".yab": yabasic, ".bbc": brandy, ".lua": lua}


def write(folder, subs=SUBS):
    """Writes bigprog with each suffix into folder; returns suffix -> path."""
    paths = {}
    for suffix, writer in WRITERS.items():
        path = os.path.join(folder, "bigprog" + suffix)
        with open(path, "w") as text:
            text.write("\n".join(writer(subs)) + "\n")
        paths[suffix] = path
    return paths


if __name__ == "__main__":
    folder = sys.argv[1] if len(sys.argv) > 1 else "."
    for suffix, path in write(folder, int(sys.argv[2]) if len(sys.argv) > 2 else SUBS).items():
        print(path)
