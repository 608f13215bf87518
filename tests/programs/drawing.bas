'=== lines, rectangles and flood fill on a picture, read back by pixel
' expect: 255 0 255
' expect: 0 255
' expect: 255 0
PICTURE 1
2D_TARGET_IS 1
2D_PEN_COLOR 255, 0, 0
2D_LINE 0, 0, 110, 110
2D_FILL_COLOR 0, 0, 255
2D_RECTANGLE 10, 50, 40, 80
PRINT COLOR_PIXEL_RED(1, 5, 5);" ";COLOR_PIXEL_RED(1, 20, 60);" ";COLOR_PIXEL_BLUE(1, 20, 60)
2D_FLOOD 100, 5, 0, 255, 0
PRINT COLOR_PIXEL_RED(1, 100, 5);" ";COLOR_PIXEL_GREEN(1, 100, 5)
PRINT COLOR_PIXEL_RED(1, 5, 100);" ";COLOR_PIXEL_RED(1, 104, 5)
'=== the flood colour becomes the brush; FILL_OFF draws hollow
' expect: 255 255
PICTURE 1
2D_TARGET_IS 1
2D_FLOOD 1, 1, 255, 0, 0
2D_FILL_OFF
2D_PEN_COLOR 0, 0, 0
2D_RECTANGLE 20, 20, 60, 60
PRINT COLOR_PIXEL_RED(1, 40, 40);" ";255 - COLOR_PIXEL_RED(1, 20, 20)
'=== circles, points and the pen position of polylines
' expect: 0 255 0
PICTURE 1
2D_TARGET_IS 1
2D_FILL_COLOR 0, 0, 0
2D_CIRCLE 50, 50, 20
2D_PEN_COLOR 0, 255, 0
2D_POINT 3, 3
2D_POLY_FROM 90, 0
2D_POLY_TO 90, 100
PRINT COLOR_PIXEL_RED(1, 50, 50);" ";COLOR_PIXEL_GREEN(1, 3, 3);" ";COLOR_PIXEL_RED(1, 90, 50)
'=== CLS clears a picture to white and the print position
' expect: 255
PICTURE 1
2D_TARGET_IS 1
2D_FLOOD 1, 1, 0, 0, 0
CLS
PRINT COLOR_PIXEL_GREEN(1, 1, 1)
'=== image copy and paste
' expect: 0 0 255
PICTURE 1
IMAGE 2
2D_TARGET_IS 1
2D_FILL_COLOR 0, 0, 255
2D_RECTANGLE 0, 0, 10, 10
2D_IMAGE_COPY 2, 0, 0, 10, 10
2D_IMAGE_PASTE 2, 50, 50
PRINT COLOR_PIXEL_RED(1, 55, 55);" ";COLOR_PIXEL_GREEN(1, 55, 55);" ";COLOR_PIXEL_BLUE(1, 55, 55)
'=== brightness raises a mid grey; black stays black
' expect: 255 0
PICTURE 1
2D_TARGET_IS 1
2D_FLOOD 1, 1, 128, 128, 128
2D_PEN_COLOR 0, 0, 0
2D_POINT 50, 50
BRIGHTNESS 1, 100
PRINT COLOR_PIXEL_RED(1, 1, 1);" ";COLOR_PIXEL_RED(1, 50, 50)
'=== contrast and gamma with strength 0 change nothing
' expect: 128 128
PICTURE 1
2D_TARGET_IS 1
2D_FLOOD 1, 1, 128, 128, 128
CONTRAST 1, 0
GAMMA 1, 0
PRINT COLOR_PIXEL_RED(1, 1, 1);" ";COLOR_PIXEL_BLUE(1, 1, 1)
'=== the 2D target must be a window or a picture
' error: (50) Not successful command for this kind of OBJECT. Line : 3
BUTTON 1
2D_TARGET_IS 1
'=== pen width limits
' error: (74) Value must be between 1 and 20. Line : 3
2D_PEN_WIDTH 20
2D_PEN_WIDTH 21
'=== a colour part above 255
' error: (75) Value must be between 0 and 255. Line : 2
2D_PEN_COLOR 255, 0, 256
'=== a strength outside -128..127
' error: (141) Value must be between -128 and 127. Line : 3
PICTURE 1
GAMMA 1, 128
'=== a deleted 2D target
' error: (51) OBJECT does not exist (Not Created). Line : 6
FORM 3
COMMAND_TARGET_IS 3
PICTURE 4
COMMAND_TARGET_IS 0 : 2D_TARGET_IS 4 : DELETE_ALL
2D_LINE 0, 0, 5, 5
'=== huge coordinates are clipped
' expect: ok
PICTURE 1
2D_TARGET_IS 1
2D_LINE -100000, -100000, 100000000, 100000000
2D_CIRCLE 0, 0, 1000000
PRINT "ok"
'=== PRINT into a memo and an edit
' expect: one
' expect: two
' expect: last
MEMO 1 : EDIT 3
PRINT_TARGET_IS 1 : PRINT "one" : PRINT "two"
PRINT_TARGET_IS 3 : PRINT "first" : PRINT "last"
PRINT_TARGET_IS 0
PRINT TEXT$(1)
PRINT TEXT$(3)
'=== the print target must be a text or drawing object
' error: (50) Not successful command for this kind of OBJECT. Line : 3
BUTTON 1
PRINT_TARGET_IS 1
'=== INPUT from standard input with the prompt and the mark
' stdin: Ada
' stdin: 3+4
' expect: Name?Ada
' expect: ?3+4
' expect: Ada 14
DIM N$, A
INPUT_MARK_ON
INPUT "Name";N$
INPUT A
PRINT N$;" ";A*2
'=== INPUT from standard input reads UTF-8 as the program's characters
' stdin: "é€Ω"
' expect: "é€?"
' expect: 3 233 128 é€?
DIM A$
INPUT A$
PRINT LEN(A$);" ";ASC(A$);" ";ASC(MID$(A$, 2, 1));" ";A$
'=== INPUT of 2.5 into an integer stores 2; an empty answer keeps the value
' stdin: 2.5
' stdin:
' expect: 2.5
' expect: 
' expect: 2 7
DIM I%, K%
K% = 7
INPUT I%
INPUT K%
PRINT I%;" ";K%
'=== INPUT of a word into a number is refused with error 29, which a trap turns into asking again
' stdin: many
' stdin: 7
' expect: How manymany
' expect: Not a number
' expect: How many7
' expect: 7
DIM Q
LABEL ASK, AGAIN
ON_ERROR_GOTO AGAIN
ASK:
INPUT "How many"; Q
PRINT Q
END
AGAIN:
PRINT "Not a number"
GOTO ASK
'=== INPUT of a word into a number without a trap
' stdin: many
' expect: How manymany
' error: (29) Not correct arithmetic expression : . Line : 5
DIM Q
INPUT "How many"; Q
'=== INPUT from an EDIT takes its text at once
' expect: typed
DIM A$
EDIT 1 : TEXT 1, "typed"
INPUT_SOURCE_IS 1
INPUT A$
PRINT A$
'=== a malformed INPUT prompt
' error: (48) Not correct expression. Line : 3
DIM A$
INPUT "Name" A$
'=== INPUT of an undeclared variable
' error: (28) Not defined variable (DIM). Line : 2
INPUT X
'=== keys typed into the main window answer INPUT
' events: wait 100
' events: type 0 Bob
' events: key 0 Return
' expect: Bob
' expect: Bob!
DIM A$
INPUT A$
PRINT A$;"!"
'=== extreme coordinates are clipped; an enormous copy is refused
' error: (206) Size of object overflow. Line : 7
PICTURE 1
2D_TARGET_IS 1
2D_CIRCLE 0-2000000000, 5, 2000000000
2D_RECTANGLE 0-2147483647, 0-2147483647, 2147483647, 2147483647
IMAGE 2
2D_IMAGE_COPY 2, 0, 0, 100000, 100000
'=== texts printed on the main window are on its surface when it is read
' expect: @@@@@@@@
' expect: drawn
PRINT "@@@@@@@@"
DIM X, Y, D
FOR X = 0 TO 60
  FOR Y = 0 TO 13
    IF COLOR_PIXEL_RED(0, X, Y) < 128 THEN D = D + 1
  NEXT Y
NEXT X
IF D > 20 THEN PRINT "drawn"
