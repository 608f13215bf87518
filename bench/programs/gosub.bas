' GOSUB/RETURN in a loop over a 1-D array, the array scanned many times.
DIM I%, R%, S, A(1000)
LABEL ADD
FOR I% = 1 TO 1000
  A(I%) = I% * 2
NEXT I%
FOR R% = 1 TO 20000
  FOR I% = 1 TO 1000
    GOSUB ADD
  NEXT I%
NEXT R%
PRINT S
END
ADD:
S = S + A(I%)
RETURN
