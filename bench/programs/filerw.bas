' A text file written line by line, closed, then read back line by line.
DIM I%, P%, COUNT%, L$, N
FILE_OPEN_WRITE 1, "bench-file.txt"
FOR I% = 1 TO 1000000
  FILE_WRITELN 1, "record " + STR$(I%) + " value " + STR$(MOD(I% * 13, 977))
NEXT I%
FILE_CLOSE 1
FILE_OPEN_READ 1, "bench-file.txt"
WHILE FILE_EOF(1) = 0
  FILE_READLN 1, L$
  COUNT% = COUNT% + 1
  P% = INSTR(L$, "value")
  N = N + VAL(MID$(L$, P% + 6, LEN(L$) - P% - 5)) + LEN(L$)
END_WHILE
FILE_CLOSE 1
FILE_DELETE "bench-file.txt"
PRINT COUNT%
PRINT N + COUNT%
