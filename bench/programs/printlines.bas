' PRINT of a million lines, a text and two numbers on each.
DIM I%
FOR I% = 1 TO 1000000
  PRINT "line "; I%; " "; MOD(I% * 7, 1000)
NEXT I%
