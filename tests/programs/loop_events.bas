'=== a timer's handler runs during REPEAT ... UNTIL, and the loop ends once it has run
' expect: after 1
' expect: done
DIM F%, N
LABEL TICK
TIMER 1
TIMER_INTERVAL 1, 20
ON_TIMER 1, TICK
REPEAT
  N = N + 1
UNTIL F% = 1 OR N > 1000000000000
TIMER_OFF 1
PRINT "after ";F%
IF N < 1000000000000 THEN PRINT "done"
END
TICK:
F% = 1
RETURN
'=== UNTIL alone on the handler's variable
' expect: after 1
DIM F%, N
LABEL TICK
TIMER 1
TIMER_INTERVAL 1, 20
ON_TIMER 1, TICK
REPEAT
  N = N + 1
UNTIL F% = 1
TIMER_OFF 1
PRINT "after ";F%
END
TICK:
F% = 1
RETURN
'=== a timer's handler runs during a WHILE whose condition holds, and ends it
' expect: after 1
DIM F%, N
LABEL TICK
TIMER 1
TIMER_INTERVAL 1, 20
ON_TIMER 1, TICK
WHILE F% = 0
  N = N + 1
END_WHILE
TIMER_OFF 1
PRINT "after ";F%
END
TICK:
F% = 1
RETURN
'=== a tick due when a WHILE's condition is false runs, then the statement after END_WHILE
' expect: ticked
' expect: after
DIM F%, T
LABEL TICK, SPIN
TIMER 1
TIMER_INTERVAL 1, 10
ON_TIMER 1, TICK
T = NUMBER_TICKS
SPIN:
IF NUMBER_TICKS - T < 100 THEN GOTO SPIN
WHILE F% = 5
  PRINT "inside"
END_WHILE
PRINT "after"
END
TICK:
TIMER_OFF 1
PRINT "ticked"
RETURN
'=== a tick due when UNTIL ends its loop runs, then the statement after UNTIL
' expect: ticked
' expect: after
DIM F%, T
LABEL TICK, SPIN
TIMER 1
TIMER_INTERVAL 1, 10
ON_TIMER 1, TICK
T = NUMBER_TICKS
SPIN:
IF NUMBER_TICKS - T < 100 THEN GOTO SPIN
REPEAT
  F% = F% + 1
UNTIL F% > 0
PRINT "after"
END
TICK:
TIMER_OFF 1
PRINT "ticked"
RETURN
'=== a trace started inside a FOR loop's body writes the statements that follow
' expect: 11
DIM Q%, L%, C%, T$
FOR Q% = 1 TO 5
  IF Q% = 3 THEN TRACE_ON "trace.txt"
  L% = L% + 1
NEXT Q%
TRACE_OFF
FILE_OPEN_READ 1, "trace.txt"
WHILE FILE_EOF(1) = 0
  FILE_READLN 1, T$
  C% = C% + 1
END_WHILE
FILE_CLOSE 1
PRINT C%
'=== a trace started inside a WHILE loop's body writes the statements that follow
' expect: 13
DIM Q%, L%, C%, T$
WHILE Q% < 5
  Q% = Q% + 1
  IF Q% = 3 THEN TRACE_ON "trace.txt"
END_WHILE
TRACE_OFF
FILE_OPEN_READ 1, "trace.txt"
WHILE FILE_EOF(1) = 0
  FILE_READLN 1, T$
  C% = C% + 1
END_WHILE
FILE_CLOSE 1
PRINT C%
'=== CHAIN from a program that printed and chained itself is followed
' write: b.bas PRINT "b"\nPAUSE 200\nCHAIN "c"
' write: c.bas PRINT "c"
' expect: a
' expect: b
' expect: c
PRINT "a"
CHAIN "b"
