' Particles pulled toward the centre by springs, their velocities damped
' every frame: speeds and distances decay toward zero as the run goes on.
DIM P%, T%, F, DX, DY, SPEED, S, X(100), Y(100), VX(100), VY(100)
F = 0.5
FOR P% = 1 TO 100
  X(P%) = 320 + MOD(P% * 37, 200) - 100
  Y(P%) = 240 + MOD(P% * 53, 160) - 80
  VX(P%) = MOD(P% * 7, 11) - 5
  VY(P%) = MOD(P% * 5, 13) - 6
NEXT P%
FOR T% = 1 TO 100000
  FOR P% = 1 TO 100
    DX = X(P%) - 320
    DY = Y(P%) - 240
    VX(P%) = VX(P%) * 0.999 - DX * F * 0.01
    VY(P%) = VY(P%) * 0.999 - DY * F * 0.01
    X(P%) = X(P%) + VX(P%)
    Y(P%) = Y(P%) + VY(P%)
  NEXT P%
  IF MOD(T%, 1000) = 0
    FOR P% = 1 TO 100
      SPEED = SPEED + ABS(VX(P%)) + ABS(VY(P%))
    NEXT P%
  END_IF
NEXT T%
FOR P% = 1 TO 100
  S = S + X(P%) + Y(P%)
NEXT P%
PRINT SPEED
PRINT S + SPEED
