' WHILE with a compound condition calling a SUB.
DIM I%, S
I% = 0
WHILE I% < 10000000 AND S >= 0
  I% = I% + 1
  STEP_SUM(I%)
END_WHILE
PRINT S
END
SUB STEP_SUM(K%)
  S = S + K% * 2
END_SUB
