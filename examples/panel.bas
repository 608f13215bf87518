' panel.bas: an instrument panel. The switch powers the lamp; while it is
' on, the digit counts the seconds.
DIM COUNT%
LABEL FLIP, TICK
CAPTION 0, "Panel"
SWITCH1 1 : LEFT 1, 20 : TOP 1, 20 : CAPTION 1, "ON|OFF" : WIDTH 1, 39
LED1 2 : LEFT 2, 80 : TOP 2, 30
DIGIT1 3 : LEFT 3, 130 : TOP 3, 20 : CAPTION 3, "0"
ALPHA 4 : LEFT 4, 20 : TOP 4, 120 : WIDTH 4, 300
CAPTION 4, "Flip the switch: the lamp and the counter follow it."
ON_CLICK 1, FLIP
TIMER 5 : TIMER_INTERVAL 5, 1000 : ON_TIMER 5, TICK
GOSUB FLIP
' Given an argument (the tests run it so), it flips the switch itself and stops.
IF PARAM_NUMBER > 1 THEN MARK_OFF 1 : GOSUB FLIP : TIMER_OFF 5 : PRINT "switched"
END

FLIP:
IF CHECKED(1) = 1
  MARK_ON 2
ELSE
  MARK_OFF 2
END_IF
RETURN

TICK:
IF CHECKED(1) = 1
  COUNT% = COUNT% + 1
  CAPTION 3, STR$(COUNT% - 10 * INT(COUNT% / 10))
END_IF
RETURN
