' A game loop: 100 things kept in arrays, moved by fractions every frame,
' bounced off the edges and tested against a box with AND and OR.
DIM K%, T%, HITS%, X(100), Y(100), DX(100), DY(100)
FOR K% = 1 TO 100
  X(K%) = SQR(K%) * 60
  Y(K%) = SQR(K%) * 45
  DX(K%) = SQR(K% + 1) / 3
  DY(K%) = SQR(K% + 2) / 4
NEXT K%
FOR T% = 1 TO 45000
  FOR K% = 1 TO 100
    X(K%) = X(K%) + DX(K%)
    Y(K%) = Y(K%) + DY(K%)
    IF X(K%) < 0 OR X(K%) > 640 THEN DX(K%) = 0 - DX(K%)
    IF Y(K%) < 0 OR Y(K%) > 480 THEN DY(K%) = 0 - DY(K%)
    IF X(K%) > 300 AND X(K%) < 340 AND Y(K%) > 220 AND Y(K%) < 260 THEN HITS% = HITS% + 1
  NEXT K%
NEXT T%
PRINT HITS%
