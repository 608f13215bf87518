' Strings: concatenation, LEFT$, MID$ and LEN.
DIM I%, S$, N
FOR I% = 1 TO 9000000
  S$ = LEFT$(S$ + MID$("ABCDEFGHIJ", I% - 10 * INT(I% / 10) + 1, 1), 40)
  N = N + LEN(S$)
NEXT I%
PRINT N
