' skybox.bas: fly through a field of columns under a sky box. The arrow
' keys turn and move the camera, Page Up and Page Down look up and down.
DIM I%, K%, X, Z, WORK$
LABEL KEYS
CAPTION 0, "Sky box"
WIDTH 0, 520 : HEIGHT 0, 440

' The six faces of the sky are drawn in a PICTURE and saved as bitmaps in a
' folder of this run's own among the temporary files; loaded, they are removed.
WORK$ = "/tmp/morvantex-skybox-" + STR$(HANDLE_APPLICATION)
DIR_MAKE WORK$
CREATE_HIDE
PICTURE 9 : WIDTH 9, 128 : HEIGHT 9, 128
2D_TARGET_IS 9
FOR I% = 0 TO 127
  2D_PEN_COLOR 60 + I%, 120 + I% / 2, 255
  2D_LINE 0, I%, 128, I%
NEXT I%
FILE_SAVE 9, WORK$ + "/sky-side.bmp"
COLOR 9, 60, 120, 255 : FILE_SAVE 9, WORK$ + "/sky-top.bmp"
COLOR 9, 70, 110, 60 : FILE_SAVE 9, WORK$ + "/sky-bottom.bmp"
COLOR 9, 160, 140, 110 : 2D_PEN_COLOR 120, 100, 80
FOR I% = 0 TO 128 STEP 16
  2D_LINE 0, I%, 128, I% : 2D_LINE I%, 0, I%, 128
NEXT I%
FILE_SAVE 9, WORK$ + "/stone.bmp"
CREATE_SHOW

SCENE3D 1 : WIDTH 1, 500 : HEIGHT 1, 400
3D_SKYBOX 1
3D_LOAD_TEXTURE_TOP 1, WORK$ + "/sky-top.bmp" : 3D_LOAD_TEXTURE_BOTTOM 1, WORK$ + "/sky-bottom.bmp"
3D_LOAD_TEXTURE_LEFT 1, WORK$ + "/sky-side.bmp" : 3D_LOAD_TEXTURE_RIGHT 1, WORK$ + "/sky-side.bmp"
3D_LOAD_TEXTURE_FRONT 1, WORK$ + "/sky-side.bmp" : 3D_LOAD_TEXTURE_BACK 1, WORK$ + "/sky-side.bmp"
3D_PLANE 2 : 3D_X_ROTATE 2, -90 : 3D_Y_POSITION 2, -1 : 3D_SCALE 2, 10, 10, 1
3D_LOAD_TEXTURE 2, WORK$ + "/stone.bmp" : 3D_U_TILE 2, 20 : 3D_V_TILE 2, 20
K% = 10
FOR I% = 1 TO 24
  X = RND(40) - 20 : Z = RND(40) - 20
  3D_CYLINDER K%, 3, 0.4, 0.4 : 3D_POSITION K%, X, 0.5, Z
  3D_LOAD_TEXTURE K%, WORK$ + "/stone.bmp"
  K% = K% + 1
NEXT I%
FILE_DELETE WORK$ + "/sky-side.bmp" : FILE_DELETE WORK$ + "/sky-top.bmp" : FILE_DELETE WORK$ + "/sky-bottom.bmp"
FILE_DELETE WORK$ + "/stone.bmp"
DIR_REMOVE WORK$
LIGHT_POSITION 10, 20, 10
CAM_POSITION 0, 0.5, 12
ON_KEY_DOWN 0, KEYS
PRINT_TARGET_IS 1 : PRINT "Arrows: turn and move. Page Up / Down: look up and down."
' Given an argument (the tests run it so), it flies forward by itself.
IF PARAM_NUMBER > 1
  FOR I% = 1 TO 40
    CAM_MOVE 0.2 : CAM_TURN 1
    DISPLAY
  NEXT I%
  PRINT_TARGET_IS 0 : PRINT "flown"
END_IF
END

KEYS:
IF KEY_DOWN_CODE = 37 THEN CAM_TURN 5
IF KEY_DOWN_CODE = 39 THEN CAM_TURN 0 - 5
IF KEY_DOWN_CODE = 38 THEN CAM_MOVE 0.5
IF KEY_DOWN_CODE = 40 THEN CAM_MOVE 0 - 0.5
IF KEY_DOWN_CODE = 33 THEN CAM_PITCH 5
IF KEY_DOWN_CODE = 34 THEN CAM_PITCH 0 - 5
RETURN
