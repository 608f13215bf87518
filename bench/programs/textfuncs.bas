' Text functions: a number made text with STR$, UPPER$, INSTR, MID$ and the
' number read back with VAL.
DIM I%, S$, T$, N
FOR I% = 1 TO 2400000
  S$ = "item " + STR$(I% + 1000000) + " ok"
  T$ = UPPER$(S$)
  N = N + INSTR(T$, "OK") + VAL(MID$(T$, 6, 7))
NEXT I%
PRINT N
