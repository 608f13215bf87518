' A small virtual machine: a program of opcodes and arguments in two arrays,
' each step dispatched with SELECT CASE on its opcode.
DIM OP%(20), ARG%(20), PC%, A%, B%, C%, RUNNING%, STEPS
' The program: A = MOD(A * 3 + B + C, 1000003) for B from ARG%(2) down to 1,
' with C counting the turns where B is a multiple of 5.
OP%(1) = 1 : ARG%(1) = 0
OP%(2) = 2 : ARG%(2) = 3000000
OP%(3) = 3 : ARG%(3) = 3
OP%(4) = 4 : ARG%(4) = 0
OP%(5) = 5 : ARG%(5) = 1000003
OP%(6) = 6 : ARG%(6) = 5
OP%(7) = 7 : ARG%(7) = 1
OP%(8) = 8 : ARG%(8) = 3
OP%(9) = 9 : ARG%(9) = 0
PC% = 1
RUNNING% = 1
WHILE RUNNING% = 1
  SELECT OP%(PC%)
    CASE 1
      A% = ARG%(PC%)
    CASE 2
      B% = ARG%(PC%)
    CASE 3
      A% = A% * ARG%(PC%)
    CASE 4
      A% = A% + B% + C%
    CASE 5
      A% = MOD(A%, ARG%(PC%))
    CASE 6
      IF MOD(B%, ARG%(PC%)) = 0 THEN C% = C% + 1
    CASE 7
      B% = B% - ARG%(PC%)
    CASE 8
      IF B% > 0 THEN PC% = ARG%(PC%) - 1
    CASE 9
      RUNNING% = 0
  END_SELECT
  PC% = PC% + 1
  STEPS = STEPS + 1
END_WHILE
PRINT STEPS
PRINT A% + C%
