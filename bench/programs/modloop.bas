' Whole-number loops with MOD: primes counted by trial division, and the
' digit sum of every number.
DIM N%, D%, K%, PRIME%, PRIMES%, DIGITS
FOR N% = 2 TO 600000
  PRIME% = 1
  D% = 2
  WHILE D% * D% <= N% AND PRIME% = 1
    IF MOD(N%, D%) = 0 THEN PRIME% = 0
    D% = D% + 1
  END_WHILE
  PRIMES% = PRIMES% + PRIME%
  K% = N%
  WHILE K% > 0
    DIGITS = DIGITS + MOD(K%, 10)
    K% = INT(K% / 10)
  END_WHILE
NEXT N%
PRINT PRIMES%
PRINT DIGITS + PRIMES% * 100000000
