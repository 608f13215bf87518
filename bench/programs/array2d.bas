' 2-D array: fill a 100 x 100 real array, then sum it.
DIM I%, J%, S, A(100, 100)
FOR I% = 1 TO 100
  FOR J% = 1 TO 100
    A(I%, J%) = I% + J% * 2
  NEXT J%
NEXT I%
FOR I% = 1 TO 100
  FOR J% = 1 TO 100
    S = S + A(I%, J%)
  NEXT J%
NEXT I%
PRINT S
