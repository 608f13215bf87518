' Real arithmetic: nested loops with * / + - and parentheses.
DIM I%, J%, X
FOR I% = 1 TO 5000
  FOR J% = 1 TO 5000
    X = X + (I% * 1.5 - J% / 4) * 0.5
  NEXT J%
NEXT I%
PRINT X
