' sprites.bas: a playfield with a starry background, a ship moved by the
' arrow keys, coins to pick up and the score written as a sprite.
DIM X%, Y%, SCORE%, I%, K%, WORK$
LABEL KEYS, MOVED
CAPTION 0, "Sprites"
WIDTH 0, 500 : HEIGHT 0, 400

' The pictures are drawn in a PICTURE and saved as bitmaps in a folder of
' this run's own among the temporary files; loaded, they are removed.
WORK$ = "/tmp/morvantex-sprites-" + STR$(HANDLE_APPLICATION)
DIR_MAKE WORK$
CREATE_HIDE
PICTURE 9 : WIDTH 9, 480 : HEIGHT 9, 320 : COLOR 9, 0, 0, 40
2D_TARGET_IS 9 : 2D_PEN_COLOR 255, 255, 200
FOR I% = 1 TO 120
  2D_POINT INT(RND(480)), INT(RND(320))
NEXT I%
FILE_SAVE 9, WORK$ + "/stars.bmp"
WIDTH 9, 24 : HEIGHT 9, 24 : COLOR 9, 0, 0, 0
2D_PEN_COLOR 80, 200, 255 : 2D_FILL_COLOR 80, 200, 255
2D_POLY_FROM 12, 0 : 2D_POLY_TO 23, 23 : 2D_POLY_TO 12, 17 : 2D_POLY_TO 0, 23 : 2D_POLY_TO 12, 0
2D_FLOOD 12, 12, 80, 200, 255
FILE_SAVE 9, WORK$ + "/ship.bmp"
COLOR 9, 0, 0, 0 : 2D_PEN_COLOR 255, 210, 0 : 2D_FILL_COLOR 255, 210, 0
2D_CIRCLE 12, 12, 8
FILE_SAVE 9, WORK$ + "/coin.bmp"
CREATE_SHOW

SCENE2D 1 : LEFT 1, 10 : TOP 1, 10 : WIDTH 1, 480 : HEIGHT 1, 320
FILE_LOAD 1, WORK$ + "/stars.bmp"
FONT_SIZE 1, 14 : FONT_BOLD 1 : FONT_COLOR 1, 255, 255, 255
SPRITE 1 : SPRITE_FILE_LOAD 1, WORK$ + "/ship.bmp"
X% = 228 : Y% = 280 : SPRITE_POSITION 1, X%, Y%
FOR I% = 2 TO 6
  SPRITE I% : SPRITE_FILE_LOAD I%, WORK$ + "/coin.bmp"
  SPRITE_POSITION I%, 40 + 90 * (I% - 2), 60 + 30 * (I% - 2)
NEXT I%
FILE_DELETE WORK$ + "/stars.bmp" : FILE_DELETE WORK$ + "/ship.bmp" : FILE_DELETE WORK$ + "/coin.bmp"
DIR_REMOVE WORK$
SPRITE 10 : SPRITE_TEXT 10, "Score 0" : SPRITE_POSITION 10, 8, 4
ALPHA 2 : LEFT 2, 10 : TOP 2, 340 : WIDTH 2, 480
CAPTION 2, "Arrow keys move the ship: pick up the coins."
ON_KEY_DOWN 1, KEYS
SET_FOCUS 1
' Given an argument (the tests run it so), it flies to the first coin itself.
IF PARAM_NUMBER > 1
  FOR K% = 1 TO 60
    IF X% > 40 THEN X% = X% - 4
    IF Y% > 60 THEN Y% = Y% - 4
    GOSUB MOVED
  NEXT K%
  PRINT "score ";SCORE%
END_IF
END

KEYS:
IF KEY_DOWN_CODE = 37 THEN X% = X% - 8
IF KEY_DOWN_CODE = 39 THEN X% = X% + 8
IF KEY_DOWN_CODE = 38 THEN Y% = Y% - 8
IF KEY_DOWN_CODE = 40 THEN Y% = Y% + 8
GOSUB MOVED
RETURN

' Keeps the ship on the playfield and picks up the coins it touches.
MOVED:
X% = MAX(0, MIN(456, X%)) : Y% = MAX(0, MIN(296, Y%))
SPRITE_POSITION 1, X%, Y%
FOR I% = 2 TO 6
  IF SPRITE_EXISTS(I%) = 1
    IF ABS(SPRITE_X_POSITION(I%) - X%) < 20 AND ABS(SPRITE_Y_POSITION(I%) - Y%) < 20
      SPRITE_DELETE I%
      SCORE% = SCORE% + 1
      SPRITE_TEXT 10, "Score " + STR$(SCORE%) : SPRITE_POSITION 10, 8, 4
    END_IF
  END_IF
NEXT I%
RETURN
