' loops.bas: FOR, WHILE, REPEAT and IF, with integer and real arithmetic.
DIM I%, TOTAL, N%, LINE$

' A multiplication table line by line.
FOR I% = 1 TO 5
  PRINT I%; " x 7 = "; I% * 7
NEXT I%

' The sum of 1/k until it passes 3.
TOTAL = 0 : N% = 0
WHILE TOTAL <= 3
  N% = N% + 1
  TOTAL = TOTAL + 1 / N%
END_WHILE
PRINT "1 + 1/2 + ... + 1/"; N%; " = "; TOTAL

' Counting down with a negative step, and stopping early.
LINE$ = ""
FOR I% = 10 TO 1 STEP -1
  IF I% = 3 THEN EXIT_FOR
  LINE$ = LINE$ + "*"
NEXT I%
PRINT LINE$

' REPEAT runs its body at least once.
N% = 1
REPEAT
  N% = N% * 2
UNTIL N% > 1000
PRINT "first power of two above 1000: "; N%
END
