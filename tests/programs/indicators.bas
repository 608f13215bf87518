'=== a lamp is unlit at first, lit by MARK_ON and by a new colour
' expect: 0 1 0 1
DIM A, B, C
LED1 1
A = CHECKED(1)
MARK_ON 1 : B = CHECKED(1)
MARK_OFF 1 : C = CHECKED(1)
COLOR 1, 255, 0, 0
PRINT A;" ";B;" ";C;" ";CHECKED(1)
'=== indicator sizes: lamp, digit, and the switch sized from its settings
' expect: 22 22 50 80
' expect: 25 54
' expect: 59 54
' expect: 219 70
' expect: 21 46
LED1 1 : DIGIT1 2 : SWITCH1 3
PRINT WIDTH(1);" ";HEIGHT(1);" ";WIDTH(2);" ";HEIGHT(2)
PRINT WIDTH(3);" ";HEIGHT(3)
WIDTH 3, 59 : PRINT WIDTH(3);" ";HEIGHT(3)
WIDTH 3, 300 : HEIGHT 3, 70 : PRINT WIDTH(3);" ";HEIGHT(3)
WIDTH 3, 18 : HEIGHT 3, 0 : PRINT WIDTH(3);" ";HEIGHT(3)
'=== a lamp has no caption
' error: (50) Not successful command for this kind of OBJECT. Line : 3
LED1 1
CAPTION 1, "x"
'=== the switch: upper half turns it off, lower half on; mouse-down runs before the flip
' events: wait 50
' events: click 1 10 10
' events: wait 200
' events: click 1 10 40
' events: wait 200
' events: click 1 10 40
' events: wait 200
' events: close 0
' expect: down 1
' expect: click 0
' expect: down 0
' expect: click 1
' expect: down 1
' expect: click 1
LABEL D, C
SWITCH1 1
ON_MOUSE_DOWN 1, D
ON_CLICK 1, C
END
D:
PRINT "down ";CHECKED(1)
RETURN
C:
PRINT "click ";CHECKED(1)
RETURN
'=== a disabled switch does not move; MARK_OFF and MARK_ON do
' events: wait 50
' events: click 1 10 10
' events: wait 50
' expect: 1 0 1
DIM A, B
SWITCH1 1
INACTIVE 1
PAUSE 300
A = CHECKED(1)
MARK_OFF 1 : B = CHECKED(1)
MARK_ON 1
PRINT A;" ";B;" ";CHECKED(1)
