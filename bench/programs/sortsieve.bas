' An insertion sort of pseudo-random numbers, then a sieve of Eratosthenes,
' both done again every round.
DIM R%, I%, J%, V%, X%, COUNT%, S, A%(3000), FLAG%(200000)
FOR R% = 1 TO 12
  X% = R%
  FOR I% = 1 TO 3000
    X% = MOD(X% * 1103 + 12345, 65536)
    A%(I%) = X%
  NEXT I%
  FOR I% = 2 TO 3000
    V% = A%(I%)
    J% = I% - 1
    WHILE J% > 0 AND A%(J%) > V%
      A%(J% + 1) = A%(J%)
      J% = J% - 1
    END_WHILE
    A%(J% + 1) = V%
  NEXT I%
  FOR I% = 1 TO 3000 STEP 7
    S = S + A%(I%) * I%
  NEXT I%
  FOR I% = 2 TO 200000
    FLAG%(I%) = 1
  NEXT I%
  FOR I% = 2 TO 447
    IF FLAG%(I%) = 1
      FOR J% = I% * I% TO 200000 STEP I%
        FLAG%(J%) = 0
      NEXT J%
    END_IF
  NEXT I%
  FOR I% = 2 TO 200000
    COUNT% = COUNT% + FLAG%(I%)
  NEXT I%
NEXT R%
PRINT COUNT%
PRINT S + COUNT%
