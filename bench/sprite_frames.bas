' Frame rate of a 640 x 480 playfield with 200 moving 32 x 32 sprites: every
' frame moves all of them and lets the window repaint once.
' (A leading minus before a name does not read: 0 - X is written instead.)
DIM I%, F%, T, FRAMES%
DIM SX(200), SY(200), DX(200), DY(200)
FRAMES% = 300
WIDTH 0, 660 : HEIGHT 0, 500
CREATE_HIDE
PICTURE 9 : WIDTH 9, 32 : HEIGHT 9, 32 : COLOR 9, 0, 0, 0
2D_TARGET_IS 9 : 2D_PEN_COLOR 255, 200, 0 : 2D_FILL_COLOR 255, 200, 0 : 2D_CIRCLE 16, 16, 15
FILE_SAVE 9, "ball.bmp"
CREATE_SHOW
SCENE2D 1 : WIDTH 1, 640 : HEIGHT 1, 480 : COLOR 1, 0, 60, 0
FOR I% = 1 TO 200
  SPRITE I% : SPRITE_FILE_LOAD I%, "ball.bmp"
  SX(I%) = RND(600) : SY(I%) = RND(440) : DX(I%) = 1 + RND(3) : DY(I%) = 1 + RND(3)
NEXT I%
DISPLAY
T = NUMBER_TICKS
FOR F% = 1 TO FRAMES%
  FOR I% = 1 TO 200
    SX(I%) = SX(I%) + DX(I%) : IF SX(I%) < 0 OR SX(I%) > 608 THEN DX(I%) = 0 - DX(I%)
    SY(I%) = SY(I%) + DY(I%) : IF SY(I%) < 0 OR SY(I%) > 448 THEN DY(I%) = 0 - DY(I%)
    SPRITE_POSITION I%, SX(I%), SY(I%)
  NEXT I%
  DISPLAY
NEXT F%
T = NUMBER_TICKS - T
PRINT "frames per second: "; INT(FRAMES% * 1000 / MAX(T, 1))
FILE_DELETE "ball.bmp"
