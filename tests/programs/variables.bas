'=== integer variables round halves to even
' expect: 2
' expect: -2
' expect: 4
DIM A%
A% = 2.5
PRINT A%
A% = -2.5
PRINT A%
A% = 3.5
PRINT A%
'=== A, A% and A$ are three variables
' expect: 1.5 2 x
DIM A, A%, A$
A = 1.5 : A% = 2 : A$ = "x"
PRINT A;" ";A%;" ";A$
'=== declaring a name twice
' error: (35) Name already defined. Line : 3
DIM A
DIM A
'=== three dimensions
' error: (36) Too many dimensions in array variable. Line : 2
DIM X(3,4,5)
'=== an array named like a function
' error: (37) Used name is a function name. Line : 2
DIM SIN(5,5)
'=== only integer one-index and real two-index arrays clash with function names
' expect: ok
' error: (37) Used name is a function name. Line : 5
DIM SIN(5), COS, MID$(2,2), ASC(2)
PRINT "ok"
DIM LOG(2,2)
'=== an empty bound
' error: (38) Not correct array size. Line : 2
DIM X()
'=== a negative bound
' error: (38) Not correct array size. Line : 2
DIM X(-5)
'=== an array too large for memory
' error: (39) Allowed capacity of array exceeded. Line : 2
DIM X(100000,100000)
'=== an undeclared variable
' error: (28) Not defined variable (DIM). Line : 2
B = 1
'=== a 200-character name is accepted, 201 are not
' error: (27) Illegal variable name. Line : 3
DIM AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA
DIM AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAB
'=== array bounds
' error: (30) Array index overflow or underflow. Line : 4
DIM A(10)
A(10) = 1
A(11) = 1
'=== a negative index
' error: (30) Array index overflow or underflow. Line : 3
DIM A(10)
A(-1) = 1
'=== an index beyond 32 bits is outside the array, whatever its low bits
' expect: 30
' expect: 30
' expect: 30
' expect: 30
' expect: 28
' expect: 0 0
DIM A(10), M(2,2)
LABEL T1, T2, T3, T4, T5
ON_ERROR_GOTO T1
A(4294967301) = 7
T1:
PRINT ERROR_NUMBER
ON_ERROR_GOTO T2
A(-4294967291) = 7
T2:
PRINT ERROR_NUMBER
ON_ERROR_GOTO T3
M(4294967297,1) = 7
T3:
PRINT ERROR_NUMBER
ON_ERROR_GOTO T4
M(1,4294967297) = 7
T4:
PRINT ERROR_NUMBER
ON_ERROR_GOTO T5
READ A(4294967301)
T5:
PRINT ERROR_NUMBER
PRINT A(5);" ";M(1,1)
DATA 7
'=== an element assignment that ran before checks its index again
' error: (30) Array index overflow or underflow. Line : 5
DIM A(10), K%, I
FOR K% = 1 TO 3
I = 1 + (K% - 1) * 4294967300
A(I) = 7
NEXT K%
'=== reading an index beyond 32 bits: it does not read as an index
' error: Erreur Externe Ligne = 5 '4294967301' is not a valid floating point value
' exit: 1
DIM A(10)
A(5) = 7
PRINT A(4294967301)
'=== reading a two-index element beyond 32 bits
' error: Erreur Externe Ligne = 5 '4294967297' is not a valid floating point value
' exit: 1
DIM M(2,2)
M(1,1) = 7
PRINT M(4294967297,1)
'=== an index is rounded when storing: A%(1.5) is element 2
' expect: 7
DIM A%(3)
A%(1.5) = 7
PRINT A%(2)
'=== reading an element needs a whole index
' error: Erreur Externe Ligne = 4 '1.5' is not a valid floating point value
' exit: 1
DIM A(3)
PRINT A(3/2)
'=== reading past the end
' error: (29) Not correct arithmetic expression : Index overflow. Line : 3
DIM A(1)
PRINT A(2)
'=== two-index arrays need both indexes
' error: (31) Not correct expression in variable index of array. Line : 3
DIM M(2,2)
M(1) = 5
'=== the comma of a two-index target is found at depth 0
' expect: 5
DIM M(2,2)
M(1,(1+1)) = 5
PRINT M(1,2)
'=== FREE of an array keeps later arrays intact
' expect: 2 3
' expect: 0
DIM A(5), B(5), C%(2,2)
A(1) = 1 : B(1) = 2 : C%(1,1) = 3
FREE A
DIM D(5)
PRINT B(1);" ";C%(1,1)
PRINT D(1)
'=== FREE of an undeclared name
' error: (28) Not defined variable (DIM). Line : 2
FREE NOTHING
'=== DIM_LOCAL outside a SUB
' error: (153) DIM_LOCAL without SUB. Line : 2
DIM_LOCAL A
'=== a number stored into a string variable becomes its text
' expect: 5
DIM A$
A$ = 5
PRINT A$
'=== a lone undeclared name read as a number
' error: Erreur Externe Ligne = 4 'X' is not a valid floating point value
' exit: 1
DIM A
A = X
'=== an undeclared name in a sum: tokens left over
' error: (29) Not correct arithmetic expression : . Line : 3
DIM A
A = X+1
'=== system variables read their system values
' expect: 3.14159265358979
' expect: 0
' expect: 3
' expect: 0.9.28i12
PI = 3
PRINT PI
PRINT NUMBER_VARIABLES
DIM A, B$, C%(10)
PRINT NUMBER_VARIABLES
PRINT VERSION$
'=== a scalar written with an index is not an assignment
' error: (32) Illegal instruction. Line : 3
DIM A
A(1) = 2
'=== a text that doubles stops at the maximum length and keeps its last value
' expect: 52 83886080
DIM S$, K
LABEL TOO_LONG
ON_ERROR_GOTO TOO_LONG
S$ = "0123456789"
FOR K = 1 TO 40 : S$ = S$ + S$ : NEXT K
END
TOO_LONG:
PRINT ERROR_NUMBER;" ";LEN(S$)
'=== STRING$ past the maximum length is refused before it is made
' error: (52) Not correct string expression : Text longer than 100000000 characters. Line : 3
DIM S$
S$ = STRING$(2000000000, "A")
'=== a function answer past the maximum length is refused
' error: (52) Not correct string expression : Text longer than 100000000 characters. Line : 4
DIM S$
S$ = STRING$(60000000, "A")
S$ = LEFT$(S$ + S$, 100000001)
