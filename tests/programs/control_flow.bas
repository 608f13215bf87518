'=== FOR I=5 TO 1 runs once
' expect: 5
' expect: 6
DIM I
FOR I=5 TO 1
PRINT I
NEXT I
PRINT I
'=== a negative step counts down
' expect: 321
DIM I%
FOR I%=3 TO 1 STEP -1
PRINT I%;
NEXT I%
PRINT
'=== an integer loop with STEP 1.5 steps by 2
' expect: 1 3 5 
DIM I%
FOR I%=1 TO 6 STEP 1.5
PRINT I%;" ";
NEXT I%
PRINT
'=== an integer loop past the largest integer wraps its variable and ends
' expect: -2147483648 3
DIM I%, N%
FOR I% = 2147483645 TO 2147483647
N% = N% + 1
NEXT I%
PRINT I%;" ";N%
'=== a real loop with a fractional step
' expect: 0 0.5 1 
DIM X
FOR X=0 TO 1 STEP 0.5
PRINT X;" ";
NEXT X
PRINT
'=== changing the variable in the body changes the next NEXT
' expect: 1
' expect: 6
DIM I
FOR I=1 TO 3
PRINT I
I = 5
NEXT I
PRINT I
'=== NEXT J closing a FOR I
' expect: 1
' error: (58) Loop FOR/NEXT : error in the structure. Line : 6
DIM I, J
FOR I=1 TO 2
PRINT I
NEXT J
'=== the loop variable must exist and be a scalar
' error: (41) Loop FOR/NEXT : variable must be simple integer or simple real. Line : 3
DIM A$
FOR A$=1 TO 2
NEXT A$
'=== an undeclared loop variable
' error: (28) Not defined variable (DIM). Line : 2
FOR Z=1 TO 2
NEXT Z
'=== a bad START expression
' error: (42) Loop FOR/NEXT : not correct START expression : Sequence error, bad character. Line : 3
DIM I
FOR I=# TO 2
NEXT I
'=== EXIT_FOR leaves only the inner loop
' expect: 1a
' expect: 2a
DIM I, J
FOR I=1 TO 2
FOR J=1 TO 3
PRINT I;"a"
EXIT_FOR
NEXT J
NEXT I
'=== EXIT_FOR outside a loop
' error: (94) No loop FOR / NEXT. Line : 2
EXIT_FOR
'=== WHILE and EXIT_WHILE
' expect: 0
' expect: 1
' expect: 2
' expect: done
DIM N
WHILE N < 5
PRINT N
N = N + 1
IF N = 3 THEN EXIT_WHILE
END_WHILE
PRINT "done"
'=== REPEAT runs until its condition
' expect: 3
DIM N
REPEAT
N = N + 1
UNTIL N >= 3
PRINT N
'=== block IF with ELSE, nested
' expect: small
' expect: big even
DIM N
FOR N=1 TO 4 STEP 3
IF N < 2
PRINT "small"
ELSE
IF N = 4
PRINT "big even"
ELSE
PRINT "big odd"
END_IF
END_IF
NEXT N
'=== one-line IF with several statements
' expect: a
' expect: b
IF 1=1 THEN PRINT "a" : PRINT "b"
IF 1=2 THEN PRINT "c" : PRINT "d"
'=== a one-line IF whose THEN-part is another one-line IF runs it once only
' expect: end
IF 1=1 THEN IF 2=2 THEN PRINT "inner"
PRINT "end"
'=== a failing condition
' error: (33) Not correct logical expression : . Line : 2
IF 1 THEN PRINT "x"
'=== SELECT rounds its value; no fall-through
' expect: two
' expect: none
DIM V
FOR V=2.5 TO 3.5
SELECT V
CASE 1
PRINT "one"
CASE 2
PRINT "two"
END_SELECT
IF V = 3.5 THEN PRINT "none"
NEXT V
'=== GOTO and GOSUB
' expect: in
' expect: back
LABEL SUBR, AFTER
GOSUB SUBR
PRINT "back"
GOTO AFTER
PRINT "skipped"
SUBR:
PRINT "in"
RETURN
AFTER:
END
'=== SUB with parameters and a local variable
' expect: 5
' expect: hello world
' expect: 7
DIM X
X = 7
ADD(2, 3)
GREET("hello", "world")
PRINT X
END
SUB ADD(A, B)
DIM_LOCAL X
X = A + B
PRINT X
END_SUB
SUB GREET(A$, B$)
PRINT A$;" ";B$
END_SUB
'=== a local disappears at END_SUB
' error: (28) Not defined variable (DIM). Line : 3
F()
X = 1
END
SUB F()
DIM_LOCAL X
X = 2
END_SUB
'=== too few arguments
' error: (156) Not correct parameter number in SUB call. Line : 2
F(1)
END
SUB F(A, B)
END_SUB
'=== too many arguments is not a SUB call
' error: (32) Illegal instruction. Line : 2
F(1, 2, 3)
END
SUB F(A, B)
END_SUB
'=== END_SUB reached by flow
' error: (152) END_SUB without CALL. Line : 7
LABEL INSIDE
GOTO INSIDE
END
SUB F(A)
INSIDE:
END_SUB
'=== a SUB statement reached by flow
' error: (32) Illegal instruction. Line : 2
SUB F(A)
END_SUB
'=== DIM_LOCAL of a parameter
' error: (154) Variable already declared as parameter. Line : 5
F(1)
END
SUB F(A)
DIM_LOCAL A
END_SUB
'=== recursion a thousand deep works
' expect: 1000
DIM D%
F(1)
PRINT D%
END
SUB F(N%)
IF N% > D% THEN D% = N%
IF N% < 1000 THEN F(N% + 1)
END_SUB
'=== deeper recursion stops with a clear error
' error: (27) Too much nested GOSUB or EVENTS (more than 1000)
F(1)
END
SUB F(N%)
F(N% + 1)
END_SUB
