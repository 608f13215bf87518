#!/usr/bin/env python3
"""Generated programs give the same output and errors with replayed
expression plans as with the rules alone (MORVANTEX_PLAIN_ENGINE=1)."""
import os
import random
import subprocess
import sys
import tempfile

cli = sys.argv[1]

from checks import check, finish

rng = random.Random(1213)
NAMES = ["A", "B", "C%", "D%"]


def term():
    return rng.choice(NAMES + ["K%", "2", "0.5", "3", "1.25", "-1", "7", "0.1"])


def numeric(depth=0):
    text = term()
    for _ in range(rng.randrange(3)):
        op = rng.choice(["+", "-", "*", "/"])
        right = "(" + numeric(depth + 1) + ")" if depth < 2 and rng.random() < 0.3 else term()
        if op == "/" and rng.random() < 0.9:
            right = rng.choice(["2", "0.5", "3", "1.25", "7", "-1", "0.1"])  # mostly no zero
        text += " %s %s" % (op, right)
    return text


def condition():
    # Sums next to a comparison or AND reduce only in the rules' contexts:
    # a name on the left, the expression in parentheses on the right.
    compare = rng.choice(["<", ">", "=", "<>", "<=", ">="])
    text = "%s %s (%s)" % (term(), compare, numeric(1))
    if rng.random() < 0.3:
        text += " %s %s > (%s)" % (rng.choice(["AND", "OR"]), term(), numeric(1))
    return text


def program(bench=False):
    lines = ["DIM A, B, C%, D%, K%, T%, S$, R$, E(6), F$(5), G%(5, 4)", "LABEL TWICE", "A = 1.5 : B = 0.2 : C% = 3 : D% = -2"]
    for _ in range(rng.randrange(4, 9)):
        kind = rng.random()
        target = rng.choice(NAMES)
        if kind < 0.4:
            lines += ["FOR K%% = 1 TO %d" % rng.randrange(3, 7),
                      "  %s = %s" % (target, numeric()),
                      "  IF %s THEN T%% = T%% + 1" % condition(),
                      "NEXT K%"]
        elif kind < 0.6:
            lines += ["K% = 0", "WHILE K%% < %d AND %s < 1000000000000" % (rng.randrange(3, 6), target),
                      "  K% = K% + 1", "  %s = %s" % (target, numeric()), "END_WHILE"]
        elif kind < 0.7:
            lines += ["SHOW(%s)" % numeric()]
        elif kind < 0.75:
            lines += ["FOR K%% = 1 TO %d" % rng.randrange(3, 7),
                      '  S$ = LEFT$(S$ + MID$("ABCDEF", K%%, 2) + STR$(%s), 12)' % term(),
                      "  C% = C% + LEN(S$)",
                      # Two text variables taking answers in turn: the storage
                      # one gives up is the next one's.
                      '  R$ = RIGHT$(S$ + R$, K% + 3)',
                      '  S$ = MID$(R$, 2, 5) + LEFT$(S$, 4)',
                      # Arguments of every kind, whole or not: a real variable, a
                      # computed number, a function's answer.
                      '  T%% = T%% + INT(%s) + LEN(MID$("ABCDEFGH", %s, ABS(%s)))'
                      % (numeric(1), rng.choice(["K% / 2 + 0.5", "K% + 1", "INT(A)", "2", "K%", "1", "C% + 1"]),
                         rng.choice(["D%", "C%", "2", "K%"])),
                      "NEXT K%", "PRINT S$; LEN(UPPER$(S$)); R$"]
        elif kind < 0.79:
            # Calls run again from where they were read: two parameters, and
            # a recursive SUB whose arguments read its own parameters.
            lines += ["FOR K%% = 1 TO %d" % rng.randrange(3, 7),
                      "  TWO(%s, K%% - %s)" % (numeric(), term()),
                      '  DOWN(K%, "")',
                      "  GOSUB TWICE",
                      "NEXT K%"]
        elif kind < 0.84:
            # Elements assigned again from where they were read: indexes that
            # round, one that runs out of range.
            lines += ["FOR K%% = 1 TO %d" % rng.randrange(3, 8),
                      "  E(K%%) = %s" % numeric(),
                      "  G%%(K%% - 1, K%% / 2) = %s" % numeric(),
                      "  F$(K% - 1) = F$(K% - 1) + STR$(K%)",
                      "  A = A + E(K%) - G%(K% - 1, INT(K% / 2))",
                      # Elements read on numbers alone: written and computed indexes.
                      "  B = B + E(2) * G%(K% - 1, 1) - E(K% - 1)",
                      "NEXT K%", "PRINT A; F$(1)"]
        elif kind < 0.845 or (bench and kind > 0.85 and kind < 0.92):
            # Real arithmetic as programs do it: quotients, roots, angles in
            # either unit, functions of written numbers that are whole or
            # not (5.0 is not read as a whole number), a root of a negative.
            lines += [rng.choice(["RADIANS", "DEGREES"]),
                      "FOR K%% = 1 TO %d" % rng.randrange(3, 7),
                      "  A = A + SQR(K%%) / 3 + SIN(K%% / 7) * COS(K%% * %s)" % term(),
                      "  B = B + EVEN(%s) + MAX(K%% / 3, %s) - INT(%s) + ABS(%s)"
                      % (rng.choice(["4", "5.0", "K%", "K% / 2"]), term(),
                         rng.choice(["5.0", "2.5", "K% / 3", "-1.5"]), numeric(1)),
                      "  IF %s THEN B = B + SQR(%s)" % (condition(), rng.choice(["K%", "0 - K%", "2"])),
                      "NEXT K%", "RADIANS",
                      # A FOR stores its variable without the number text
                      # (0.1 + 0.2 has more digits than its text keeps): a
                      # value the fast path kept before must not pass for it.
                      "A = 0.3 : E(1) = 0.3",
                      "FOR A = 0 TO 1 STEP 0.1", "  E(1) = E(1) + A",
                      "  B = B + A * 3 + E(1) + (A - INT(A * 10 + 0.5) / 10) * 10000000000000000",
                      "NEXT A",
                      # Nor may a number of the text with more digits than
                      # a number's text keeps, stored as it stands.
                      "FOR K% = 1 TO 3", "  A = 0.1234567890123456789", "  E(2) = 0.1234567890123456789",
                      "  B = B + (A - 0.123456789012346) * 10000000000000000",
                      "  B = B + (E(2) - 0.123456789012346) * 10000000000000000", "NEXT K%"]
        elif kind < 0.85 or (bench and kind >= 0.92):
            # Texts and numbers through each other, and things moved by
            # fractions in arrays, bounced and tested with AND and OR.
            lines += ["FOR K%% = 1 TO %d" % rng.randrange(3, 7),
                      '  S$ = "item " + STR$(K%% + %s) + " ok"' % term(),
                      "  C% = C% + INSTR(UPPER$(S$), \"OK\") + VAL(MID$(S$, 6, 1))",
                      "  E(K%%) = E(K%%) + SQR(K%% + 1) / 3 - %s" % term(),
                      "  IF E(K%) < 0 OR E(K%) > 2 THEN E(K%) = 0 - E(K%)",
                      "  IF E(K%) > 0.5 AND E(K%) < 1.5 AND K% > 1 THEN T% = T% + 1",
                      "NEXT K%", "PRINT S$; E(1); E(2)"]
        elif kind < 0.855:
            # A variable freed and declared again moves the others in the table.
            lines += ["FREE A", "DIM A", "A = %s" % numeric()]
        elif kind < 0.93:
            lines += ["IF %s" % condition(), "  PRINT %s" % numeric(), "ELSE",
                      "  PRINT %s" % numeric(), "END_IF"]
        elif kind < 0.965:
            # Loops left early and loops tested at their end, run again from
            # where they were read.
            lines += ["FOR D% = 1 TO 4", "  FOR K% = 1 TO 9", "    IF K%% > %d" % rng.randrange(2, 6),
                      "      EXIT_FOR", "    END_IF", "    A = A + %s" % term(), "  NEXT K%",
                      "NEXT D%",
                      # A FOR whose end reads the variable its start just set.
                      "FOR D% = 1 TO 4", "  FOR K% = D% TO K% + D%", "    T% = T% + K%", "  NEXT K%",
                      "NEXT D%",
                      "D% = 0", "REPEAT", "  D% = D% + 1", "  T%% = T%% + %s" % term(),
                      "UNTIL D%% >= %d OR A > 1000000000000" % rng.randrange(3, 7)]
        else:
            # Block IFs run again from where they were read, either way.
            lines += ["FOR K%% = 1 TO %d" % rng.randrange(3, 7),
                      "  IF %s" % condition(), "    B = B + %s" % term(), "  ELSE",
                      "    T%% = T%% + %s" % term(), "  END_IF", "NEXT K%"]
        lines.append("PRINT A; B; C%; D%; T%")
    lines += ["END", "TWICE:", "T% = T% + 2", "RETURN", "SUB SHOW(V)", "  PRINT V", "END_SUB",
              "SUB TWO(V, W)", "  PRINT V; W", "END_SUB",
              "SUB DOWN(N%, T$)", "  IF N% > 0", '    DOWN(N% - 1, T$ + STR$(N%))', "  ELSE",
              "    PRINT T$", "  END_IF", "END_SUB"]
    return "\n".join(lines) + "\n"


def run(path, plain):
    env = dict(os.environ)
    if plain:
        env["MORVANTEX_PLAIN_ENGINE"] = "1"
    else:
        env.pop("MORVANTEX_PLAIN_ENGINE", None)
    r = subprocess.run([cli, "--timeout", "20000", path], capture_output=True, text=True,
                       timeout=60, env=env)
    return r.returncode, r.stdout, r.stderr


with tempfile.TemporaryDirectory() as work:
    differences = []
    ended = 0
    for n in range(40):
        path = os.path.join(work, "case%d.bas" % n)
        text = program()
        with open(path, "w") as out:
            out.write(text)
        fast, plain = run(path, False), run(path, True)
        ended += fast[0] == 0 and not fast[2]
        if fast != plain:
            differences.append((text, fast, plain))
    check("40 generated programs print and fail the same with and without plans",
          not differences, differences[:1])
    # The shapes of the benchmarks' work, more often.
    bench_differences = []
    for n in range(20):
        path = os.path.join(work, "bench%d.bas" % n)
        text = program(bench=True)
        with open(path, "w") as out:
            out.write(text)
        fast, plain = run(path, False), run(path, True)
        if fast != plain:
            bench_differences.append((text, fast, plain))
    check("20 programs of real arithmetic, texts and arrays the same with and without plans",
          not bench_differences, bench_differences[:1])
    check("most generated programs run to their end", ended >= 30, ended)
    # GOSUBs run again from where they were read until the return stack is
    # full; a SUB's locals seen again after the SUB it called returns.
    # A WHILE and a FOR calling SUBs; a failure inside a SUB, trapped.
    sub_loops = (
        'DIM I%, S, T, E(5)\n'
        'LABEL TRAP, AFTER\n'
        'I% = 0\n'
        'WHILE I% < 8 AND S >= 0\n'
        '  I% = I% + 1\n'
        '  ADD_TO(I%)\n'
        '  T = T + 1\n'
        'END_WHILE\n'
        'PRINT "W1"; I%; S; T\n'
        'I% = 0\n'
        'ON_ERROR_GOTO TRAP\n'
        'WHILE I% < 9\n'
        '  I% = I% + 1\n'
        '  STORE(I%)\n'
        '  T = T + 2\n'
        'END_WHILE\n'
        'AFTER:\n'
        'PRINT "W2"; I%; S; T; E(5)\n'
        'I% = 0\n'
        'WHILE I% < 10\n'
        '  I% = I% + 1\n'
        '  IF I% = 6 THEN EXIT_WHILE\n'
        '  S = S + 0.25\n'
        'END_WHILE\n'
        'PRINT "W3"; I%; S\n'
        'FOR I% = 1 TO 5\n'
        '  ADD_TO(I% * 2)\n'
        'NEXT I%\n'
        'PRINT "F"; S\n'
        'END\n'
        'TRAP:\n'
        'PRINT "TRAPPED"; I%; S; T\n'
        'GOTO AFTER\n'
        'SUB ADD_TO(K%)\n'
        '  S = S + K% * 2\n'
        'END_SUB\n'
        'SUB STORE(K%)\n'
        '  S = S + 1\n'
        '  E(K%) = S\n'
        '  T = T + 0.5\n'
        'END_SUB\n')
    # The same with a label in the SUB, which the trap goes back to: the
    # SUB, no longer straight, is read, and returns into the loop.
    sub_loops_back = (sub_loops.replace("LABEL TRAP, AFTER", "LABEL TRAP, AFTER, BACK")
                      .replace("GOTO AFTER\nSUB", "GOTO BACK\nSUB")
                      .replace("  T = T + 0.5\nEND_SUB", "  T = T + 0.5\nBACK:\nEND_SUB"))
    fixed = {
        "gosub_limit": ("DIM I%\nLABEL P\nFOR I% = 1 TO 1200\n  GOSUB P\nP:\nNEXT I%\n"
                        "PRINT \"done\"\n", "(27)"),
        "nested_subs": ("DIM T, K%\nFOR K% = 1 TO 3\n  OUTER(K%)\nNEXT K%\nPRINT T\nEND\n"
                        "SUB OUTER(A)\n  DIM_LOCAL L\n  L = A * 10\n  INNER(A)\n  T = T + L\n"
                        "  PRINT A; L\nEND_SUB\nSUB INNER(B)\n  DIM_LOCAL L\n  L = B + 1\n"
                        "  PRINT L\nEND_SUB\n", "60"),
        # LEFT$, MID$ and LEN have steps of their own: parts of a join, of
        # the target itself, past the end, of a text in quotes, and counts
        # that are negative, zero or not whole once the plans run.
        "text_parts": (
            'DIM K%, S$, R$, Q$, N\n'
            'S$ = "HELLO WORLD"\n'
            'FOR K% = 1 TO 6\n'
            '  R$ = LEFT$(R$ + MID$("ABCDEFGHIJ", K%, 1), 4)\n'
            '  N = N + LEN(R$) + LEN(S$ + "x") + LEN(MID$(S$, K% * 2, 3))\n'
            '  PRINT R$; "|"; LEFT$(S$, K% * 2); "|"; MID$(S$, 2, K% * 3); "|"; MID$(S$, K% + 8, 2)\n'
            'NEXT K%\n'
            'PRINT N\n'
            'Q$ = CHR$(34) + "AB" + CHR$(34)\n'
            'FOR K% = 1 TO 3\n'
            '  PRINT LEFT$(Q$, K%); "|"; MID$(Q$, K%, 2); "|"; LEN(Q$)\n'
            'NEXT K%\n'
            'FOR K% = 1 TO 5\n'
            '  PRINT LEFT$(S$, 3 - K%)\n'
            'NEXT K%\n', "(52)"),
        "text_part_from_zero": (
            'DIM K%, S$\n'
            'S$ = "HELLO WORLD"\n'
            'FOR K% = 1 TO 6\n'
            '  PRINT LEFT$(S$ + "!", 3 - K% + 3); "|"; MID$(S$, 6 - K%, 2)\n'
            'NEXT K%\n', "(52)"),
        "text_part_fraction": (
            'DIM K%, S$\n'
            'S$ = "HELLO WORLD"\n'
            'FOR K% = 1 TO 8\n'
            '  PRINT MID$(S$, 2, 24 / K%); "|"; LEFT$(S$, 12 / K%)\n'
            'NEXT K%\n', "4.8"),
        # A loop of assignments turns without the door: a statement that
        # fails in a later turn is reported at its own line, and a trapped
        # failure finds the statements before it done in that turn.
        "straight_loop_error": (
            'DIM K%, A, B, E(5), S$\n'
            'FOR K% = 1 TO 8\n'
            '  A = A + K% / 4\n'
            '  S$ = S$ + STR$(K%)\n'
            '  E(K%) = A\n'
            'NEXT K%\n'
            'PRINT A; S$\n', "Line : 5"),
        "straight_loop_trap": (
            'DIM K%, A, B, E(5), S$\n'
            'LABEL TRAP\n'
            'ON_ERROR_GOTO TRAP\n'
            'FOR K% = 1 TO 8\n'
            '  A = A + K% / 4\n'
            '  S$ = S$ + STR$(K%)\n'
            '  E(K%) = A\n'
            '  B = B + 1\n'
            'NEXT K%\n'
            'PRINT "END"; A; B; K%; S$\n'
            'END\n'
            'TRAP:\n'
            'PRINT "TRAPPED"; A; B; K%; S$; E(5)\n', "TRAPPED5.25561234563.75"),
        # A body of numbers into scalars runs as one chain: a statement that
        # fails in a later turn is read at its own place, the statements
        # before it in the turn done once (a remark among them).
        "chain_trap": (
            'DIM K%, A, B, C, N%\n'
            'LABEL TRAP\n'
            'ON_ERROR_GOTO TRAP\n'
            'FOR K% = 1 TO 8\n'
            '  A = A + K% / 4\n'
            "  ' a remark\n"
            '  N% = N% + 2\n'
            '  C = C + SQR(4 - K%)\n'
            '  B = B + 1\n'
            'NEXT K%\n'
            'PRINT "END"; A; B; N%; C\n'
            'END\n'
            'TRAP:\n'
            'PRINT "TRAPPED"; A; B; K%; N%; C\n', "TRAPPED3.7545104.14626436994198"),
        # SELECT runs again from where it was read: values that round, one
        # without its CASE, a value computed by MOD, POWER and the bit
        # functions, a value that is no number (an external error).
        "select_dispatch": (
            'DIM K%, T, M, S$\n'
            'LABEL TRAP, AFTER\n'
            'FOR K% = -3 TO 12\n'
            '  M = MOD(K%, 4) + BIN_AND(K%, 8) / 8 + POWER(2, MOD(K%, 3)) / 10 + K% / 100\n'
            '  SELECT MOD(K%, 5) + BIN_XOR(K%, 1) * 0 + BIN_OR(0, 0)\n'
            '  CASE 0\n'
            '    T = T + M\n'
            '  CASE 2\n'
            '    T = T - M * 2\n'
            '  CASE -1\n'
            '    S$ = S$ + "n"\n'
            '  CASE 4\n'
            '    S$ = S$ + STR$(POWER(K%, 0.5))\n'
            '  END_SELECT\n'
            '  SELECT K% / 2\n'
            '  CASE 3\n'
            '    S$ = S$ + "h"\n'
            '  END_SELECT\n'
            'NEXT K%\n'
            'PRINT T; S$; MOD(7.5, 2); POWER(-8, 3)\n'
            'ON_ERROR_GOTO TRAP\n'
            'FOR K% = 1 TO 4\n'
            '  SELECT 10 / (3 - K%)\n'
            '  CASE 5\n'
            '    PRINT "five"\n'
            '  END_SELECT\n'
            'NEXT K%\n'
            'AFTER:\n'
            'END\n'
            'TRAP:\n'
            'PRINT "TRAPPED"; K%\n'
            'GOTO AFTER\n', "five"),
        # A text that grows by appends, with quotes where the whole answer
        # would lose them, a text appended to itself, and an append past
        # the longest text, trapped.
        "appends": (
            'DIM K%, S$, T$, Q$, A$(3)\n'
            'LABEL TRAP\n'
            'Q$ = CHR$(34)\n'
            'FOR K% = 1 TO 6\n'
            '  S$ = S$ + "ab"\n'
            '  T$ = T$ + Q$ + "x"\n'
            '  A$(1) = A$(1) + Q$\n'
            'NEXT K%\n'
            'PRINT S$; "|"; T$; "|"; A$(1); "|"; LEN(T$)\n'
            'T$ = ""\n'
            'FOR K% = 1 TO 3\n'
            '  T$ = T$ + Q$ + STR$(K%) + Q$\n'
            '  PRINT T$; LEN(T$)\n'
            'NEXT K%\n'
            'S$ = "a"\n'
            'FOR K% = 1 TO 4\n'
            '  S$ = S$ + S$ + LEFT$("xyz", K%)\n'
            'NEXT K%\n'
            'PRINT S$\n'
            'ON_ERROR_GOTO TRAP\n'
            'S$ = STRING$(1000, "z")\n'
            'FOR K% = 1 TO 40\n'
            '  S$ = S$ + S$\n'
            'NEXT K%\n'
            'END\n'
            'TRAP:\n'
            'PRINT "TRAPPED"; K%; LEN(S$)\n', "TRAPPED17"),
        # SUBs with locals and parameters called in turn: the locals go at
        # END_SUB whichever SUB returned last.
        "sub_locals": (
            'DIM T, K%\n'
            'FOR K% = 1 TO 4\n'
            '  ONE(K%)\n'
            '  TWO(K% * 2)\n'
            'NEXT K%\n'
            'PRINT T; NUMBER_VARIABLES\n'
            'END\n'
            'SUB ONE(A)\n'
            '  DIM_LOCAL L, M$\n'
            '  L = A + 1 : M$ = STR$(L)\n'
            '  T = T + L + LEN(M$)\n'
            'END_SUB\n'
            'SUB TWO(B)\n'
            '  DIM G\n'
            '  DIM_LOCAL L\n'
            '  L = B * 3\n'
            '  T = T + L\n'
            '  FREE G\n'
            'END_SUB\n', "784"),
        # Queries of files in conditions and expressions are called again at
        # every replay: the end of a file read line by line, a file that
        # comes to exist, the end asked of a file closed meanwhile, trapped.
        "file_queries": (
            'DIM K%, L$, N%, T%\n'
            'LABEL TRAP\n'
            'FILE_OPEN_WRITE 1, "q.txt"\n'
            'FOR K% = 1 TO 9\n'
            '  FILE_WRITELN 1, "line " + STR$(K%)\n'
            'NEXT K%\n'
            'FILE_CLOSE 1\n'
            'FOR K% = 1 TO 3\n'
            '  FILE_OPEN_READ 1, "q.txt"\n'
            '  WHILE FILE_EOF(1) = 0\n'
            '    FILE_READLN 1, L$\n'
            '    N% = N% + LEN(L$) + FILE_EXISTS("q" + STR$(K%) + ".txt")\n'
            '  END_WHILE\n'
            '  FILE_CLOSE 1\n'
            '  FILE_OPEN_WRITE 2, "q" + STR$(K% + 1) + ".txt"\n'
            '  FILE_CLOSE 2\n'
            'NEXT K%\n'
            'PRINT N%; L$\n'
            'ON_ERROR_GOTO TRAP\n'
            'FILE_OPEN_READ 1, "q.txt"\n'
            'FOR K% = 1 TO 5\n'
            '  T% = T% + FILE_EOF(1)\n'
            '  IF K% = 3 THEN FILE_CLOSE 1\n'
            'NEXT K%\n'
            'END\n'
            'TRAP:\n'
            'PRINT "TRAPPED"; K%; ERROR_NUMBER\n', "TRAPPED4"),
        # A trace shows every statement: loops do not turn while it runs.
        "traced_loops": (
            ('DIM K%, A, N%, L$\n'
             'TRACE_ON "TRACE_PATH"\n'
             'FOR K% = 1 TO 5\n'
             '  A = A + K%\n'
             'NEXT K%\n'
             'WHILE K% < 9\n'
             '  K% = K% + 1\n'
             'END_WHILE\n'
             'TRACE_OFF\n'
             'FILE_OPEN_READ 1, "TRACE_PATH"\n'
             'WHILE FILE_EOF(1) = 0\n'
             '  FILE_READLN 1, L$\n'
             '  IF INSTR(L$, "line=") > 0 THEN N% = N% + 1\n'
             'END_WHILE\n'
             'FILE_CLOSE 1\n'
             'PRINT A; " "; N%\n').replace("TRACE_PATH", os.path.join(work, "loop_trace.txt")),
            "15 22"),
        # A GOSUB in such a loop runs its statements in the turn: one that
        # fails finds the GOSUB's return on the stack (the trap's RETURN goes
        # back into the loop), and loops that turn at every depth of nested
        # GOSUBs leave the stack as they found it.
        "gosub_loop_trap": (
            'DIM K%, A, B, E(5)\n'
            'LABEL ADD, TRAP\n'
            'ON_ERROR_GOTO TRAP\n'
            'FOR K% = 1 TO 8\n'
            '  A = A + 1\n'
            '  GOSUB ADD\n'
            '  B = B + 10\n'
            'NEXT K%\n'
            'PRINT "END"; A; B; K%; E(5)\n'
            'END\n'
            'ADD:\n'
            'A = A + K% / 4\n'
            'E(K%) = A\n'
            'RETURN\n'
            'TRAP:\n'
            'PRINT "TRAPPED"; A; B; K%\n'
            'RETURN\n', "END178098.75"),
        "gosub_loop_nested": (
            'DIM D%, K%, S\n'
            'LABEL DEEP, ADD\n'
            'GOSUB DEEP\n'
            'PRINT "back"; D%; S\n'
            'END\n'
            'DEEP:\n'
            'D% = D% + 1\n'
            'FOR K% = 1 TO 4\n'
            '  GOSUB ADD\n'
            'NEXT K%\n'
            'IF D% < 60\n'
            '  GOSUB DEEP\n'
            'END_IF\n'
            'S = S + 0.5\n'
            'RETURN\n'
            'ADD:\n'
            'S = S + K% * D%\n'
            'RETURN\n', "back6018330"),
        # One-line IFs in such a loop: the statement after THEN jumps out,
        # calls, leaves the loop, declares, fails into a trap or ends.
        "if_in_loop_turns": (
            'DIM K%, A, B, E(5)\n'
            'LABEL OUT, ADD, TRAP, NEXTLOOP\n'
            'FOR K% = 1 TO 9\n'
            '  A = A + K%\n'
            '  IF K% = 5 THEN GOTO OUT\n'
            '  B = B + 1\n'
            'NEXT K%\n'
            'OUT:\n'
            'PRINT "OUT"; K%; A; B\n'
            'FOR K% = 1 TO 6\n'
            '  A = A + 1\n'
            '  IF K% > 3 THEN GOSUB ADD\n'
            '  B = B + 2\n'
            'NEXT K%\n'
            'PRINT A; B\n'
            'FOR K% = 1 TO 6\n'
            '  A = A + 1\n'
            '  IF K% = 4 THEN EXIT_FOR\n'
            '  B = B + 3\n'
            'NEXT K%\n'
            'PRINT "EXIT"; K%; A; B\n'
            'FOR K% = 1 TO 6\n'
            '  A = A + 1\n'
            '  IF K% = 4 THEN DIM C\n'
            '  B = B + 4\n'
            'NEXT K%\n'
            'C = 7\n'
            'PRINT "DIM"; A; B; C\n'
            'ON_ERROR_GOTO TRAP\n'
            'FOR K% = 1 TO 6\n'
            '  A = A + 1\n'
            '  IF K% = 5 THEN E(K% + 1) = A\n'
            '  B = B + 5\n'
            'NEXT K%\n'
            'NEXTLOOP:\n'
            'PRINT "AFTER"; A; B\n'
            'FOR K% = 1 TO 6\n'
            '  A = A + 1\n'
            '  IF K% = 4 THEN END\n'
            '  B = B + 6\n'
            'NEXT K%\n'
            'PRINT "NOT HERE"\n'
            'END\n'
            'ADD:\n'
            'A = A + 100\n'
            'RETURN\n'
            'TRAP:\n'
            'PRINT "TRAPPED"; K%; A; B\n'
            'GOTO NEXTLOOP\n', "AFTER33669"),
        # WHILE loops turn as well, and SUB calls run in a loop's turn: a
        # failure inside the SUB's statements turning with the loop, and the
        # SUB ended from the trap, returning into the loop; EXIT_WHILE.
        "sub_turn_trap": (sub_loops, "F139.25"),
        "while_and_sub_turns": (sub_loops_back, "F142.25"),
    }
    for name, (text, expected) in fixed.items():
        path = os.path.join(work, name + ".bas")
        with open(path, "w") as out:
            out.write(text)
        fast, plain = run(path, False), run(path, True)
        check(name + ": the same with and without plans", fast == plain
              and expected in fast[1] + fast[2], (fast, plain))

finish()
