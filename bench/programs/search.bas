' Text building and searching: a long text of numbered words is built by
' concatenation, then words are found in it with INSTR and read with MID$.
DIM R%, I%, P%, S$, W$, N
FOR R% = 1 TO 200
  S$ = ""
  FOR I% = 1 TO 5000
    S$ = S$ + "w" + STR$(MOD(I% * 37 + R%, 1000)) + " "
  NEXT I%
  FOR I% = 1 TO 300
    W$ = "w" + STR$(MOD(I% * 13, 1000)) + " "
    P% = INSTR(S$, W$)
    IF P% > 0 THEN N = N + P% + LEN(MID$(S$, P% + 1, 3))
  NEXT I%
NEXT R%
PRINT LEN(S$)
PRINT N
