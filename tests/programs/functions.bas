'=== numeric functions
' expect: 1 45 180 180
' expect: 2 -3 -3 -0.7
' expect: -1 1 1.5
' expect: 6 2 -1 -1
' expect: 0 1 270 0
' expect: 8 1 0.125 1
' expect: 2 1
' expect: 3.3 -1
DEGREES
PRINT SIN(90);" ";ATN(1);" ";RADIAN_TO_DEGREE(PI);" ";RADIAN_TO_DEGREE(PI)
RADIANS
PRINT INT(2.7);" ";INT(-2.7);" ";INT(-2);" ";FRAC(-2.7)
PRINT MOD(-7,3);" ";MOD(7,0-3);" ";MOD(7.5,2)
PRINT BIN_XOR(5,3);" ";BIN_AND(2.5,3);" ";BIN_AND(-1,0-1);" ";BIN_OR(0-8,7)
PRINT EVEN(3);" ";ODD(0-3);" ";WRAP_VALUE(0-90);" ";WRAP_VALUE(720)
PRINT POWER(2,3);" ";POWER(5,0);" ";POWER(2,0-3);" ";SIN(PI/2)
PRINT MAX(1,0-2)+1;" ";MIN(1,2)
PRINT MAX(3.3,1);" ";SGN(0-4)
'=== a minus after a comma is not a sign
' error: (29) Not correct arithmetic expression : . Line : 2
PRINT MAX(1,-2)
'=== ACOS outside -1..1
' error: (29) Not correct arithmetic expression : Number not between -1 and 1. Line : 2
PRINT ACOS(2)
'=== ACOS in French
' error: (29) Expression arithmétique incorrecte : Nombre non compris entre -1 et 1. Line : 3
ERROR_FRENCH
PRINT ACOS(2)
'=== LOG of zero
' error: (29) Not correct arithmetic expression : LOG(number<=0) is not possible. Line : 2
PRINT LOG(0)
'=== SQR of a negative number
' error: (29) Not correct arithmetic expression : Function call with negative or zero value. Line : 2
PRINT SQR(0-1)
'=== EVEN of a fraction
' error: (29) Not correct arithmetic expression : Error in function. Line : 2
PRINT EVEN(2.5)
'=== RND stays below its argument; RND(0) fails
' expect: ok
' error: (29) Not correct arithmetic expression : Function call with negative or zero value. Line : 9
DIM K%, X, BAD%
FOR K% = 1 TO 200
X = RND(10)
IF X < 0 OR X >= 10 THEN BAD% = 1
NEXT K%
IF BAD% = 0 THEN PRINT "ok"
PRINT RND(0)
'=== the INSTR family
' expect: 2 5 1 5 0 0
PRINT INSTR("ABCABC","BC");" ";INSTR_LAST("ABCABC","BC");" ";INSTR_RIGHT("ABCABC","BC");" ";INSTR_POS("ABCABC","BC",3);" ";INSTR_POS("ABC","C",3);" ";INSTR("ABC","X")
'=== texts with a number result
' expect: 0 0 65 3
' expect: 12.5 1 255 -1
' expect: 0
PRINT LEN("");" ";ASC("");" ";ASC("AB");" ";LEN("abc")
PRINT VAL(" 12.5 ");" ";NUMERIC("1E3");" ";HEX("ff");" ";HEX("FFFFFFFF")
PRINT NUMERIC("x")
'=== VAL of a text that is not a number
' error: (29) Not correct arithmetic expression : Error in function. Line : 2
PRINT VAL("x")
'=== cutting texts
' expect: ABC||CD|C|CDEF||AxBC|ABCx|***
PRINT LEFT$("ABC",5);"|";LEFT$("ABC",0);"|";MID$("ABCDEF",3,2);"|";MID$("ABC",3,10);"|";RIGHT_POS$("ABCDEF",3);"|";RIGHT_POS$("ABC",9);"|";INSERT$("ABC","x",2);"|";INSERT$("ABC","x",9);"|";STRING$(3,"*")
'=== LEFT$ with a negative length
' error: (52) Not correct string expression : Function call with negative value. Line : 2
PRINT LEFT$("ABC",0-1)
'=== MID$ from position 0
' error: (52) Not correct string expression : Function call with negative or zero value. Line : 2
PRINT MID$("ABC",0,1)
'=== STRING$ of two characters
' error: (52) Not correct string expression : Function call with invalid character. Line : 2
PRINT STRING$(3,"ab")
'=== CHR$ above 255
' error: (52) Not correct string expression : Function call with value greater than 255. Line : 2
PRINT CHR$(256)
'=== case, trimming, numbers as text
' expect: A|FF|FFFFFFFF|ABCé|abc|x|x |cba|0.333333333333333
PRINT CHR$(65);"|";HEX$(255);"|";HEX$(0-1);"|";UPPER$("abcé");"|";LOWER$("ABC");"|";TRIM$("  x  ");"|";LTRIM$(" x ");"|";REVERSE$("abc");"|";STR$(1/3)
'=== STR$ and VAL round trip
' expect: 1
DIM X
X = 1/7
IF VAL(STR$(X)) = X THEN PRINT 1
'=== file-name parts
' expect: .TXT|C:\A\|B.TXT|C:
PRINT FILE_EXTRACT_EXTENSION$("C:\A\B.TXT");"|";FILE_EXTRACT_PATH$("C:\A\B.TXT");"|";FILE_EXTRACT_NAME$("C:\A\B.TXT");"|";FILE_EXTRACT_DISK$("C:\A\B.TXT")
'=== a quote character through CHR$; a result wrapped in quotes loses them
' expect: "x
' expect: x
PRINT CHR$(34)+"x"
PRINT CHR$(34)+"x"+CHR$(34)
'=== message dialogs answer through the script
' answers: ok,no,cancel
' exit: 0
' expect: 1 2 0
' error: [dialog] Saved
' error: [dialog] Again?
' error: [dialog] Sure?
PRINT MESSAGE_INFORMATION_OK("Saved");" ";MESSAGE_WARNING_YES_NO("Again?");" ";MESSAGE_CONFIRMATION_YES_NO("Sure?")
'=== the input box
' answers: text:Ada,cancel
' exit: 0
' expect: 1 Ada
' expect: 0 Bob
' error: [dialog] Name Who are you?
' error: [dialog] Name Who are you?
PRINT MESSAGE_INPUT("Name","Who are you?","Bob");" ";MESSAGE_TEXT$
PRINT MESSAGE_INPUT("Name","Who are you?","Bob");" ";MESSAGE_TEXT$
'=== the text input box gives the default when cancelled
' answers: cancel
' exit: 0
' expect: Bob
' error: [dialog] Name Who?
PRINT MESSAGE_INPUT$("Name","Who?","Bob")
'=== PEEK and ADR reach the program's own variables only
' expect: 65 66 1
' error: (29) Not correct arithmetic expression : Error in function. Line : 6
DIM A$, N%
A$ = "AB" : N% = 1
PRINT PEEK(ADR(A$));" ";PEEK(ADR(A$)+1);" ";PEEK(ADR(N%))
PRINT PEEK(12345)
'=== drives
' expect: 1 0 1
DIM OK%
IF DISK_KILO_SIZE("C") > DISK_KILO_FREE("C") THEN OK% = 1
PRINT DISK_EXISTS("C");" ";DISK_EXISTS("Q");" ";OK%
'=== a lower-case drive letter
' error: (29) Not correct arithmetic expression : Error in function. Line : 2
PRINT DISK_EXISTS("c")
'=== LABEL and VARIABLE
' expect: 1 0 1 0
DIM V
LABEL HERE
HERE:
PRINT LABEL("HERE");" ";LABEL("THERE");" ";VARIABLE("V");" ";VARIABLE("W")
'=== POKE writes into a variable; other addresses are refused
' expect: 66 A
' error: (97) Impossible to execute. Line : 6
DIM A$
A$ = "A"
POKE ADR(A$), 66 : PRINT ASC(A$);" "; : POKE ADR(A$), 65 : PRINT A$
POKE 12345, 1
'=== LIBRARY$ gives the file of a library slot, "_" for a slot without one
' expect: _ mylib.so _ _
LIBRARY 3, "mylib.so"
PRINT LIBRARY$(1);" ";LIBRARY$(3);" ";LIBRARY$(51);" ";LIBRARY$(10000)
'=== LIBRARY$ above 10000
' error: (52) Not correct string expression : Function call with value greater than 10000. Line : 2
PRINT LIBRARY$(10001)
'=== LIBRARY$ of a negative slot
' error: (52) Not correct string expression : Function call with negative value. Line : 2
PRINT LIBRARY$(0-1)
'=== CURVE_ANGLE and CURVE_VALUE: c quarters of the way from b to a
' expect: 3 4.5 2 -2
PRINT CURVE_ANGLE(6,2,1);" ";CURVE_VALUE(10,2,1.25);" ";CURVE_VALUE(2,2,3);" ";CURVE_ANGLE(0,2,8)
