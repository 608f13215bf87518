' Integer loop: a FOR loop adding its counter to an accumulator.
DIM I%, S
FOR I% = 1 TO 36000000
  S = S + I%
NEXT I%
PRINT S
