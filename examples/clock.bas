' clock.bas: a timer updates a label every second.
LABEL TICK
CAPTION 0, "Clock"
ALPHA 1 : LEFT 1, 20 : TOP 1, 20 : WIDTH 1, 300 : HEIGHT 1, 40
FONT_SIZE 1, 24 : FONT_BOLD 1
CAPTION 1, TIME$
TIMER 2
TIMER_INTERVAL 2, 1000
ON_TIMER 2, TICK
' Given an argument (the tests run it so), it stops after a few ticks.
IF PARAM_NUMBER > 1 THEN PAUSE 2500 : TIMER_OFF 2 : PRINT "ticked"
END

TICK:
CAPTION 1, TIME$
RETURN
