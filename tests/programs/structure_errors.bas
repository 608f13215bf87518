'=== one END_IF too many stops before the first statement
' error: (5) More END_IF than IF
GOTO
END_IF
'=== IF without END_IF
' error: (6) More IF than END_IF
IF A=1
'=== ELSE without its IF
' error: (7) More ELSE than IF
ELSE
'=== NEXT without its FOR
' error: (9) More NEXT than FOR
NEXT I
'=== NEXT written without a variable does not close a FOR
' error: (10) More FOR than NEXT
FOR I=1 TO 2
NEXT
'=== END_WHILE without WHILE
' error: (12) More END_WHILE than WHILE
END_WHILE
'=== UNTIL without REPEAT
' error: (16) More UNTIL than REPEAT
UNTIL A=1
'=== REPEAT without UNTIL
' error: (17) More REPEAT than UNTIL
REPEAT
'=== SELECT without END_SELECT
' error: (19) More SELECT than END_SELECT
SELECT A
'=== a CASE value that is not an integer
' error: (22) Error in Value after CASE
SELECT A
CASE 1.5
END_SELECT
'=== two CASE with the same value
' error: (23) Two CASE with the Same value
SELECT A
CASE 1
CASE 1
END_SELECT
'=== SUB without END_SUB
' error: (26) More SUB than END_SUB
SUB F(A)
'=== two SUBs with one name, error on the second header's line
' error: (151) SUB name is already used. Line : 5
SUB F(A)
END_SUB
' a comment line still counts
SUB F(B)
END_SUB
'=== a SUB parameter that is not a name
' error: (27) Illegal variable name. Line : 2
SUB F(1A)
END_SUB
'=== a SUB header without parentheses
' error: (155) Not correct SUB parameter. Line : 2
SUB F
END_SUB
'=== comment lines keep their line numbers
' error: (32) Illegal instruction. Line : 4
REM first
' second
GOTO
