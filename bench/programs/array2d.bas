' 2-D array: fill a 100 x 100 real array, then sum it, over and over.
DIM I%, J%, R%, S, A(100, 100)
FOR R% = 1 TO 1500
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
NEXT R%
PRINT S
