'=== arithmetic: precedence and left associativity
' expect: 14
' expect: 3
' expect: 9
' expect: 2
' expect: 26
' expect: 14
' expect: 5
' expect: -3
' expect: -6
PRINT 2+3*4
PRINT 10-4-3
PRINT 10-4+3
PRINT 8/2/2
PRINT 2*3+4*5
PRINT 2*(3+4)
PRINT ((5))
PRINT -5+2
PRINT 3*-2
'=== number text: 15 digits, fixed and scientific forms
' expect: 0.333333333333333
' expect: 0.3
' expect: 1E-5
' expect: 0.0001
' expect: 1E20
' expect: -2E16
' expect: 123456789012345
' expect: 1.23456789012346E15
PRINT 1/3
PRINT 0.1+0.2
PRINT 0.00001
PRINT 0.0001
PRINT 10000000000*10000000000
PRINT -20000000000*1000000
PRINT 123456789012345
PRINT 1234567890123456
'=== a minus directly before a name fails
' error: (29) Not correct arithmetic expression : . Line : 3
DIM X
PRINT -X
'=== 0-X works
' expect: -4
DIM X
X = 4
PRINT 0-X
'=== dividing what does not read
' error: (29) Not correct arithmetic expression : Error when dividing. Line : 2
PRINT 1/0/2
'=== a bad character
' error: (29) Not correct arithmetic expression : Sequence error, bad character. Line : 3
DIM A
A = 2 # 3
'=== the bad-character message in French
' error: (29) Expression arithmétique incorrecte : Erreur dans la séquence, mauvais caractère. Line : 3
ERROR_FRENCH
PRINT 1 & 2
'=== a string literal plus a number fails
' error: (52) Not correct string expression : . Line : 2
PRINT "a"+1
'=== two string literals join
' expect: ab
PRINT "a"+"b"
'=== a parenthesised string is a numeric item, and fails
' error: (29) Not correct arithmetic expression : . Line : 2
PRINT ("a")
'=== 1E20 written in a program is a number and a name
' error: (29) Not correct arithmetic expression : . Line : 2
PRINT 1E20
'=== a final INF does not read back
' error: Erreur Externe Ligne = 3 'INF' is not a valid floating point value
' exit: 1
PRINT 1/0
'=== SEPARATOR_IS_COMMA writes computed numbers with a comma
' expect: 1,5
' expect: 1.5
SEPARATOR_IS_COMMA
PRINT 3/2
SEPARATOR_IS_POINT
PRINT 3/2
'=== after SEPARATOR_IS_COMMA a literal with a point does not read
' error: Erreur Externe Ligne = 4 '1.5' is not a valid floating point value
' exit: 1
SEPARATOR_IS_COMMA
PRINT 1.5
'=== a string literal holding digits reads as a number
' expect: 12
DIM A
A = "12"
PRINT A
'=== PRINT joins items and a final semicolon keeps the line
' expect: a,b;c12x3
PRINT "a,b;c";1,2;
PRINT "x";1+2
'=== PRINT alone prints an empty line; a trailing comma prints the items before it
' expect: 
' expect: 7
PRINT
PRINT 7,
'=== a sum of texts past the longest text is refused before it is made, also in a number
' error: (29) Not correct arithmetic expression : Text longer than 100000000 characters. Line : 4
DIM S$
S$ = STRING$(60000000, "a")
PRINT LEN(S$ + S$)
'=== INSERT$ past the longest text is refused before it is made
' error: (29) Not correct arithmetic expression : Text longer than 100000000 characters. Line : 2
PRINT LEN(INSERT$(STRING$(60000000, "a"), STRING$(60000000, "b"), 3))
