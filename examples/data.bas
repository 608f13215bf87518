' data.bas: reading a table of values from DATA lines, with SELECT.
DIM NAME$, PRICE, COUNT%, TOTAL, K%

FOR K% = 1 TO 3
  READ NAME$
  READ PRICE
  READ COUNT%
  TOTAL = TOTAL + PRICE * COUNT%
  PRINT NAME$; ": "; COUNT%; " x "; PRICE
  SELECT COUNT%
    CASE 1
      PRINT "  (a single one)"
    CASE 12
      PRINT "  (a dozen)"
  END_SELECT
NEXT K%
PRINT "Total: "; TOTAL

' RESTORE reads the table again from its start.
RESTORE
READ NAME$
PRINT "First item again: "; NAME$
END

DATA "Apples, red", 0.5, 12
DATA "Bread", 2.25, 1
DATA "Milk", 1.1, 2
