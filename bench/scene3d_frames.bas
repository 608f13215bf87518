' Frame rate of a 640 x 480 3D view with 1,000 textured cubes (a 10 x 10 x 10
' block), lit and fogged: every frame turns the camera around the block and
' lets the window repaint once.
DIM I%, J%, K%, N%, F%, T, FRAMES%
FRAMES% = 300
WIDTH 0, 660 : HEIGHT 0, 500
CREATE_HIDE
PICTURE 9 : WIDTH 9, 64 : HEIGHT 9, 64 : COLOR 9, 200, 160, 90
2D_TARGET_IS 9 : 2D_PEN_COLOR 120, 80, 30
FOR I% = 0 TO 64 STEP 8
  2D_LINE 0, I%, 64, I% : 2D_LINE I%, 0, I%, 64
NEXT I%
FILE_SAVE 9, "crate.bmp"
CREATE_SHOW
SCENE3D 1 : WIDTH 1, 640 : HEIGHT 1, 480
N% = 0
FOR I% = 0 TO 9
  FOR J% = 0 TO 9
    FOR K% = 0 TO 9
      N% = N% + 1
      3D_CUBE N%, 0.6
      3D_POSITION N%, I% - 4.5, J% - 4.5, K% - 4.5
      3D_LOAD_TEXTURE N%, "crate.bmp"
    NEXT K%
  NEXT J%
NEXT I%
FOG_ON : FOG_DISTANCE_MIN 10 : FOG_DISTANCE_MAX 40
LIGHT_POSITION 20, 20, 20
DISPLAY
T = NUMBER_TICKS
FOR F% = 1 TO FRAMES%
  CAM_POSITION 20 * COS(F% / 50), 8, 20 * SIN(F% / 50)
  DISPLAY
NEXT F%
T = NUMBER_TICKS - T
PRINT "frames per second: "; INT(FRAMES% * 1000 / MAX(T, 1))
FILE_DELETE "crate.bmp"
