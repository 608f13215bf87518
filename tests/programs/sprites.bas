'=== SPRITE needs a playfield, a number from 1, and a free number
' error: (90) No SCENE2D to receive this SPRITE. Line : 2
SPRITE 1
'=== sprite number 0 is out of range
' error: (77) SPRITE number out of range. Line : 3
SCENE2D 1
SPRITE 0
'=== a number in use
' error: (91) SPRITE number already defined. Line : 4
SCENE2D 1
SPRITE 5
SPRITE 5
'=== statements on a free number
' error: (114) SPRITE does not exist (not created). Line : 3
SCENE2D 1
SPRITE_POSITION 3, 10, 10
'=== scale factors must be positive
' error: (79) Zero or negative value. Line : 4
SCENE2D 1
SPRITE 1
SPRITE_SCALE 1, 2, 0
'=== colour strengths stay within -128..127
' error: (141) Value must be between -128 and 127. Line : 4
SCENE2D 1
SPRITE 1
SPRITE_GAMMA 1, 128
'=== a missing picture file
' error: (99) Impossible to load the FILE. Line : 4
SCENE2D 1
SPRITE 1
SPRITE_FILE_LOAD 1, "missing.bmp"
'=== SPRITE_TARGET_IS accepts only a playfield
' error: (50) Not successful command for this kind of OBJECT. Line : 3
BUTTON 1
SPRITE_TARGET_IS 1
'=== sprite functions, counts and the growing capacity
' expect: 1 0 2 1
' expect: 25 -7
' expect: 1 0
SCENE2D 3
SPRITE 1 : SPRITE 30
PRINT SPRITE_EXISTS(1);" ";SPRITE_EXISTS(2);" ";NUMBER_SPRITES;" ";NUMBER_SPRITE_TARGET - 2
SPRITE_POSITION 30, 25, -7
PRINT SPRITE_X_POSITION(30);" ";SPRITE_Y_POSITION(30)
SPRITE_DELETE 30
PRINT NUMBER_SPRITES;" ";SPRITE_EXISTS(30)
'=== sprite functions: out of range
' error: (29) Not correct arithmetic expression : SPRITE number out of range. Line : 3
SCENE2D 3
PRINT SPRITE_X_POSITION(21)
'=== sprite functions: a free number
' error: (29) Not correct arithmetic expression : SPRITE does not exist (not created). Line : 3
SCENE2D 3
PRINT SPRITE_Y_POSITION(0)
'=== deleting a playfield deletes its sprites only; new sprites go elsewhere
' expect: 0 1 1 2
SCENE2D 1 : SCENE2D 2
SPRITE 1
SPRITE_TARGET_IS 2
SPRITE 2
DELETE 2
SPRITE 3
PRINT SPRITE_EXISTS(2);" ";SPRITE_EXISTS(3);" ";NUMBER_SPRITE_TARGET;" ";NUMBER_SPRITES
'=== composed playfield: transparency, order, scaling, hiding, snapshot
' expect: red 255 0 0
' expect: blue over red 0 0 255
' expect: background 0 128 0
' expect: scaled 20 x 5: 0 0 255 then 0 128 0
' expect: hidden 0 128 0
' expect: near black is opaque 0 0 1
PICTURE 9 : WIDTH 9, 10 : HEIGHT 9, 10
COLOR 9, 255, 0, 0 : FILE_SAVE 9, "red.bmp"
COLOR 9, 0, 0, 255 : 2D_TARGET_IS 9 : 2D_PEN_COLOR 0, 0, 0 : 2D_FILL_COLOR 0, 0, 0 : 2D_RECTANGLE 0, 0, 5, 10
FILE_SAVE 9, "half.bmp"
COLOR 9, 0, 0, 1 : FILE_SAVE 9, "dark.bmp"
SCENE2D 1 : COLOR 1, 0, 128, 0
SPRITE 1 : SPRITE 2 : SPRITE 3
SPRITE_FILE_LOAD 2, "red.bmp"
SPRITE_FILE_LOAD 1, "half.bmp"
SPRITE_POSITION 2, 20, 20 : SPRITE_POSITION 1, 20, 20
PICTURE 8
SNAPSHOT 1, "shot.bmp" : FILE_LOAD 8, "shot.bmp"
PRINT "red ";COLOR_PIXEL_RED(8, 22, 22);" ";COLOR_PIXEL_GREEN(8, 22, 22);" ";COLOR_PIXEL_BLUE(8, 22, 22)
PRINT "blue over red ";COLOR_PIXEL_RED(8, 27, 22);" ";COLOR_PIXEL_GREEN(8, 27, 22);" ";COLOR_PIXEL_BLUE(8, 27, 22)
PRINT "background ";COLOR_PIXEL_RED(8, 5, 5);" ";COLOR_PIXEL_GREEN(8, 5, 5);" ";COLOR_PIXEL_BLUE(8, 5, 5)
SPRITE_DELETE 2
SPRITE_SCALE 1, 2, 0.5 : SPRITE_POSITION 1, 100, 100
SNAPSHOT 1, "shot.bmp" : FILE_LOAD 8, "shot.bmp"
PRINT "scaled 20 x 5: ";COLOR_PIXEL_RED(8, 111, 104);" ";COLOR_PIXEL_GREEN(8, 111, 104);" ";COLOR_PIXEL_BLUE(8, 111, 104);" then ";COLOR_PIXEL_RED(8, 111, 105);" ";COLOR_PIXEL_GREEN(8, 111, 105);" ";COLOR_PIXEL_BLUE(8, 111, 105)
SPRITE_HIDE 1
SNAPSHOT 1, "shot.bmp" : FILE_LOAD 8, "shot.bmp"
PRINT "hidden ";COLOR_PIXEL_RED(8, 115, 102);" ";COLOR_PIXEL_GREEN(8, 115, 102);" ";COLOR_PIXEL_BLUE(8, 115, 102)
SPRITE_FILE_LOAD 3, "dark.bmp"
SNAPSHOT 1, "shot.bmp" : FILE_LOAD 8, "shot.bmp"
PRINT "near black is opaque ";COLOR_PIXEL_RED(8, 3, 3);" ";COLOR_PIXEL_GREEN(8, 3, 3);" ";COLOR_PIXEL_BLUE(8, 3, 3)
'=== SPRITE_X_SCALE rounds halves to even; SPRITE_CREATE_HIDE leaves new pictures hidden
' expect: 0 128 0
SCENE2D 1 : COLOR 1, 0, 128, 0
PICTURE 9 : WIDTH 9, 10 : HEIGHT 9, 10 : COLOR 9, 255, 0, 0 : FILE_SAVE 9, "red.bmp"
SPRITE_CREATE_HIDE
SPRITE 1 : SPRITE_FILE_LOAD 1, "red.bmp"
PICTURE 8 : SNAPSHOT 1, "shot.bmp" : FILE_LOAD 8, "shot.bmp"
PRINT COLOR_PIXEL_RED(8, 2, 2);" ";COLOR_PIXEL_GREEN(8, 2, 2);" ";COLOR_PIXEL_BLUE(8, 2, 2)
'=== pictures from an IMAGE object, brightness, and the centred background
' expect: image 100 0 0
' expect: brighter 117 17 17
' expect: centred background 255 0 0 edge 0 0 0
PICTURE 9 : WIDTH 9, 10 : HEIGHT 9, 10 : COLOR 9, 100, 0, 0 : FILE_SAVE 9, "dim.bmp"
COLOR 9, 255, 0, 0 : FILE_SAVE 9, "red.bmp"
IMAGE 5 : FILE_LOAD 5, "dim.bmp"
SCENE2D 1
SPRITE 1 : SPRITE_IMAGE_LOAD 1, 5 : SPRITE_POSITION 1, 150, 150
PICTURE 8 : SNAPSHOT 1, "shot.bmp" : FILE_LOAD 8, "shot.bmp"
PRINT "image ";COLOR_PIXEL_RED(8, 155, 155);" ";COLOR_PIXEL_GREEN(8, 155, 155);" ";COLOR_PIXEL_BLUE(8, 155, 155)
SPRITE_BRIGHTNESS 1, 50
SNAPSHOT 1, "shot.bmp" : FILE_LOAD 8, "shot.bmp"
PRINT "brighter ";COLOR_PIXEL_RED(8, 155, 155);" ";COLOR_PIXEL_GREEN(8, 155, 155);" ";COLOR_PIXEL_BLUE(8, 155, 155)
FILE_LOAD 1, "red.bmp"
SNAPSHOT 1, "shot.bmp" : FILE_LOAD 8, "shot.bmp"
PRINT "centred background ";COLOR_PIXEL_RED(8, 95, 95);" ";COLOR_PIXEL_GREEN(8, 95, 95);" ";COLOR_PIXEL_BLUE(8, 95, 95);" edge ";COLOR_PIXEL_RED(8, 89, 95);" ";COLOR_PIXEL_GREEN(8, 89, 95);" ";COLOR_PIXEL_BLUE(8, 89, 95)
'=== a sprite number past the limit is refused, and a later SPRITE still works
' expect: 77
' expect: 1 1
LABEL REFUSED
ON_ERROR_GOTO REFUSED
SCENE2D 1
SPRITE 2000000000
END
REFUSED:
PRINT ERROR_NUMBER
SPRITE 5
PRINT SPRITE_EXISTS(5);" ";NUMBER_SPRITES
'=== a sprite number beyond 32 bits is out of range, not its low bits
' error: (77) SPRITE number out of range. Line : 3
SCENE2D 1
SPRITE 4294967301
