' subs.bas: SUBs with parameters and local variables, GOSUB and labels.
DIM RESULT
LABEL SEPARATOR

SQUARE_SUM(3, 4)
PRINT "3*3 + 4*4 = "; RESULT
GOSUB SEPARATOR
GREET("Ada", 3)
GOSUB SEPARATOR
END

SEPARATOR:
PRINT "----------"
RETURN

' A SUB returns its result through a global variable.
SUB SQUARE_SUM(A, B)
  DIM_LOCAL S
  S = A * A + B * B
  RESULT = S
END_SUB

SUB GREET(WHO$, TIMES%)
  DIM_LOCAL K%
  FOR K% = 1 TO TIMES%
    PRINT "Hello "; WHO$; " ("; K%; ")"
  NEXT K%
END_SUB
