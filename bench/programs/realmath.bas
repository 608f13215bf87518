' General real arithmetic: quotients by 3 and 7, square roots, sines and
' cosines; almost no result is a short decimal.
DIM I%, X, Y
FOR I% = 1 TO 12000000
  X = X + SQR(I%) / 3
  Y = Y + SIN(I% / 7) * COS(I% * 0.001)
NEXT I%
PRINT X + Y
