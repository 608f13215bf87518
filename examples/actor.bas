' actor.bas: an animated model (examples/gem.md2, written by
' scripts/make-example-models.py). It spins in a loop; the button makes it
' bounce once, and the other button spins it again.
LABEL BOUNCE, SPIN
CAPTION 0, "Actor"
WIDTH 0, 440 : HEIGHT 0, 420
SCENE3D 1 : WIDTH 1, 420 : HEIGHT 1, 320
COLOR 1, 200, 210, 230
3D_ACTOR 1
3D_LOAD_OBJECT 1, "gem.md2"
3D_COLOR 1, 60, 160, 220
3D_PLANE 2 : 3D_X_ROTATE 2, -90 : 3D_Y_POSITION 2, -1.5 : 3D_COLOR 2, 40, 40, 70
LIGHT_POSITION 2, 5, 5
CAM_POSITION 0, 1, 6
3D_ANIMATION_LOOP 1, 0
BUTTON 3 : TOP 3, 330 : LEFT 3, 10 : CAPTION 3, "Bounce" : ON_CLICK 3, BOUNCE
BUTTON 4 : TOP 4, 330 : LEFT 4, 120 : CAPTION 4, "Spin" : ON_CLICK 4, SPIN
PRINT_TARGET_IS 1
PRINT STR$(O3D_ANIMATION_COUNT(1)) + " animations, " + STR$(O3D_FRAME_COUNT(1)) + " frames"
PRINT "bounce: frames " + STR$(O3D_ANIMATION_FRAME_START(1, 1)) + " to " + STR$(O3D_ANIMATION_FRAME_END(1, 1))
' Given an argument (the tests run it so), it bounces once and ends.
IF PARAM_NUMBER > 1 THEN GOSUB BOUNCE : PAUSE 700 : PRINT_TARGET_IS 0 : PRINT "bounced"
END

BOUNCE:
3D_ANIMATION_PLAY 1, 1
RETURN

SPIN:
3D_ANIMATION_LOOP 1, 0
RETURN
