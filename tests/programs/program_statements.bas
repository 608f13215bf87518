'=== DATA and READ; a quoted item keeps its comma
' expect: 1 2 a,b
DIM A, B, C$
READ A
READ B
READ C$
PRINT A;" ";B;" ";C$
DATA 1, 2
DATA "a,b"
'=== reading past the last item
' error: (60) Out of data. Line : 5
DIM A
READ A
READ A
READ A
DATA 1, 2
'=== RESTORE starts again
' expect: 1
DIM A
READ A
READ A
RESTORE
READ A
PRINT A
DATA 1, 2
'=== READ without DATA
' error: (59) No DATA found. Line : 3
DIM A
READ A
'=== RESTORE_LABEL moves to the DATA after a label
' expect: 20
DIM A
LABEL SECOND
RESTORE_LABEL SECOND
READ A
PRINT A
DATA 10
SECOND:
DATA 20
'=== WAIT outside its range
' error: (57) WAIT value must be between 1 and 30000. Line : 2
WAIT 0
'=== WAIT 30001
' error: (57) WAIT value must be between 1 and 30000. Line : 2
WAIT 30001
'=== WAIT 0.9 truncates to 0
' error: (57) WAIT value must be between 1 and 30000. Line : 2
WAIT 0.9
'=== WAIT and PAUSE of a few milliseconds
' expect: ok
WAIT 5
PAUSE 5
PRINT "ok"
'=== STOP answered yes goes on
' answers: yes
' error: [dialog] STOP at line 5. Continue or Not ?
' expect: on
' exit: 0
STOP
PRINT "on"
'=== STOP answered no
' answers: no
' exit: 1
' error: [dialog] STOP at line 5. Continue or Not ?
' error: (61) STOP. Line : 5
STOP
PRINT "on"
'=== STOP in French
' answers: no
' error: [dialog] STOP en ligne 5. Continue ou Non ?
' error: (61) STOP. Line : 5
ERROR_FRENCH
STOP
'=== TERMINATE ends the run at once
' expect: a
PRINT "a"
TERMINATE
PRINT "b"
'=== TRACE_ON twice
' error: (146) TRACE already running. Line : 3
TRACE_ON "trace.txt"
TRACE_ON "trace.txt"
'=== TRACE_OFF without TRACE_ON
' error: (147) TRACE not running. Line : 2
TRACE_OFF
'=== the test statements show their values
' error: [dialog] TESTIII P1=2 P2=4 P3=-3
' error: [dialog] TESTRRR P1=2.5 P2=0.5 P3=1E-5
' error: [dialog] TESTSSS P1=a P2=b P3=
' exit: 0
TESTIII 2.5, 3.5, -3
TESTRRR 2.5, 1/2, 0.00001
TESTSSS "a", "b", ""
'=== JJD does nothing
JJD
'=== system variables answer live values
' expect: 0
' expect: -1
' expect: CLASSIC WINDOWS
' expect: 9
DIM A
PRINT ERROR_NUMBER
PRINT NUMBER_CLICK
PRINT ENVIRONMENT$;" ";SYSTEM$
A = NUMBER_CURRENT_LINE
PRINT A
'=== program parameters
' args: one two
' expect: 3
PRINT PARAM_NUMBER
'=== ERROR_TYPE$ and ERROR_LINE after a trapped error
' expect: 32 4 Illegal instruction
LABEL TRAP
ON_ERROR_GOTO TRAP
GOTO
TRAP:
PRINT ERROR_NUMBER;" ";ERROR_LINE;" ";ERROR_TYPE$
'=== OFF_ERROR_GOTO clears the last error
' expect: 0
LABEL TRAP
ON_ERROR_GOTO TRAP
GOTO
TRAP:
OFF_ERROR_GOTO
PRINT ERROR_NUMBER
'=== USER_EVENT_WPARAM without a user event label
' error: (29) Not correct arithmetic expression : No active user event treatment. Line : 2
PRINT USER_EVENT_WPARAM
'=== CHAIN adds ".bas"; variables do not survive, the message language does
' write: next.bas DIM A\nPRINT "chained"\nGOTO
' expect: first
' expect: chained
' error: (32) Instruction inconnue. Line : 3
DIM A
ERROR_FRENCH
PRINT "first"
CHAIN "next"
PRINT "not reached"
'=== CHAIN of a missing file
' error: (99) Impossible to load the FILE. Line : 2
CHAIN "missing.BAS"
