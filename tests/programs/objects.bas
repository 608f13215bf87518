'=== object numbers and kinds
' expect: 2 0 1 75 25
' expect: 1 -1 0
DIM A
BUTTON 1
PRINT OBJECT_TYPE(1);" ";PARENT(1);" ";NUMBER_OBJECTS;" ";WIDTH(1);" ";HEIGHT(1)
PRINT OBJECT_EXISTS(0);" ";OBJECT_TYPE(5);" ";OBJECT_TYPE(0)
'=== numbers out of range
' error: (47) OBJECT number out of range. Line : 2
BUTTON 10000
'=== a number not created
' error: (51) OBJECT does not exist (Not Created). Line : 2
CAPTION 3, "x"
'=== the wrong kind
' error: (50) Not successful command for this kind of OBJECT. Line : 3
EDIT 1
CAPTION 1, "x"
'=== an external error shows the control bytes of the text it quotes
' error: Erreur Externe Ligne = 3 'a\x00b\x1B' is not a valid floating point value
' exit: 1
SHAPE_CIRCLE "a" + CHR$(0) + "b" + CHR$(27)
'=== errors of the windows and of the core, trapped in turn many times
' expect: 200 51
' error: (30) Array index overflow or underflow. Line : 16
DIM I%, N%, E%, A(5)
LABEL TRAPPED
ON_ERROR_GOTO TRAPPED
FOR I% = 1 TO 200
  IF I% = 200 THEN CAPTION 3, "x"
  IF I% < 200 AND I% MOD 2 = 0 THEN CAPTION 3, "x"
  IF I% < 200 AND I% MOD 2 = 1 THEN A(9) = 1
TRAPPED:
  N% = N% + 1
  E% = ERROR_NUMBER
NEXT I%
OFF_ERROR_GOTO
PRINT N%;" ";E%
A(9) = 1
'=== creating a number twice
' error: (62) OBJECT already defined. Line : 3
BUTTON 3
BUTTON 3
'=== rounding of object numbers
' expect: 1 1
BUTTON 2.5
BUTTON 3.5
PRINT OBJECT_EXISTS(2);" ";OBJECT_EXISTS(4)
'=== containers hold what is created in them; DELETE takes it along
' expect: 5 2
' expect: 0 0 0
PANEL 5
COMMAND_TARGET_IS 5
BUTTON 6
COMMAND_TARGET_IS 0
PRINT PARENT(6);" ";NUMBER_OBJECTS
DELETE 5
PRINT OBJECT_EXISTS(5);" ";OBJECT_EXISTS(6);" ";NUMBER_OBJECTS
'=== a form as command target
' expect: 3
FORM 3
COMMAND_TARGET_IS 3
EDIT 4
PRINT PARENT(4)
'=== the command target cannot be deleted
' error: (86) OBJECT is a COMMAND TARGET and cannot be deleted. Line : 4
PANEL 5
COMMAND_TARGET_IS 5
DELETE 5
'=== FORM0 cannot be deleted
' error: (84) FORM0 cannot be deleted. Line : 2
DELETE 0
'=== DELETE above the capacity is out of range, not missing
' error: (47) OBJECT number out of range. Line : 2
DELETE 40
'=== PARENT rules
' error: (88) An OBJECT cannot be father of itself. Line : 3
PANEL 7
PARENT 7, 7
'=== a TIMER has no parent and PARENT does nothing to it
' expect: -1
PANEL 2
TIMER 8
PARENT 8, 2
PRINT PARENT(8)
'=== COMMAND_TARGET_IS needs a container
' error: (50) Not successful command for this kind of OBJECT. Line : 3
BUTTON 1
COMMAND_TARGET_IS 1
'=== captions and texts
' expect: Hello|typed|Title
BUTTON 1
EDIT 2
FORM 3
CAPTION 1, "Hello"
TEXT 2, "typed"
CAPTION 3, "Title"
PRINT CAPTION$(1);"|";TEXT$(2);"|";CAPTION$(3)
'=== geometry
' expect: 10 20 30 40
BUTTON 1
LEFT 1, 10 : TOP 1, 20 : WIDTH 1, 30 : HEIGHT 1, 40
PRINT LEFT(1);" ";TOP(1);" ";WIDTH(1);" ";HEIGHT(1)
'=== a window's place and size are its frame's: a new FORM is at 0,0
' expect: 0 0 0 0
' expect: 30 40 300 200
' expect: 5 6 400 300
FORM 1
PRINT LEFT(1);" ";TOP(1);" ";LEFT(0);" ";TOP(0)
LEFT 1, 30 : TOP 1, 40 : WIDTH 1, 300 : HEIGHT 1, 200
PRINT LEFT(1);" ";TOP(1);" ";WIDTH(1);" ";HEIGHT(1)
LEFT 0, 5 : TOP 0, 6 : WIDTH 0, 400 : HEIGHT 0, 300
PRINT LEFT(0);" ";TOP(0);" ";WIDTH(0);" ";HEIGHT(0)
'=== CAPTION$ of menu items
' expect: File|Quit
MAIN_MENU 1
SUB_MENU 2 : CAPTION 2, "File"
SUB_MENU 3 : CAPTION 3, "Quit"
PRINT CAPTION$(2);"|";CAPTION$(3)
'=== CLICKED of a DLIST is refused
' error: (29) Not correct arithmetic expression : Not successful function for this kind of OBJECT. Line : 3
DLIST 1
PRINT CLICKED(1)
'=== event-state functions refuse the kinds they do not serve, as the others
' expect: 29
' expect: 29
' expect: 29
' expect: 29
' expect: 0 0 0 0 0
LABEL T1, T2, T3, T4
DLIST 1 : MAIN_MENU 2 : SUB_MENU 3 : BUTTON 4 : EDIT 5
ON_ERROR_GOTO T1
PRINT CLICKED(2)
T1:
PRINT ERROR_NUMBER
ON_ERROR_GOTO T2
PRINT DOUBLE_CLICKED(4)
T2:
PRINT ERROR_NUMBER
ON_ERROR_GOTO T3
PRINT MOUSE_X_POSITION(1)
T3:
PRINT ERROR_NUMBER
ON_ERROR_GOTO T4
PRINT MOUSE_LEFT_DOWN(3)
T4:
PRINT ERROR_NUMBER
OFF_ERROR_GOTO
PRINT CLICKED(3);" ";CLICKED(4);" ";DOUBLE_CLICKED(5);" ";MOUSE_X_POSITION(4);" ";DOUBLE_CLICKED(0)
'=== a mouse movement runs ON_MOUSE_MOVE and records where it was
' events: mouse_move 1 5 6
' events: mouse_move 0 30 40
' events: wait 100
' expect: moved 1: 5 6
' expect: moved 0: 30 40
LABEL MOVED, MOVED0
PICTURE 1 : LEFT 1, 100 : TOP 1, 100
ON_MOUSE_MOVE 1, MOVED
ON_MOUSE_MOVE 0, MOVED0
END
MOVED:
PRINT "moved 1: ";MOUSE_X_POSITION(1);" ";MOUSE_Y_POSITION(1)
RETURN
MOVED0:
PRINT "moved 0: ";MOUSE_X_POSITION(0);" ";MOUSE_Y_POSITION(0)
RETURN
'=== COLOR colours a window's background
' expect: 0 0 255
' expect: 255 0 0
BUTTON 1
COLOR 0, 0, 0, 255
PRINT COLOR_PIXEL_RED(0, 300, 300);" ";COLOR_PIXEL_GREEN(0, 300, 300);" ";COLOR_PIXEL_BLUE(0, 300, 300)
FORM 2
COLOR 2, 255, 0, 0
PRINT COLOR_PIXEL_RED(2, 100, 100);" ";COLOR_PIXEL_GREEN(2, 100, 100);" ";COLOR_PIXEL_BLUE(2, 100, 100)
'=== a click after END runs the handler from the queue, every time
' events: wait 50
' events: click 1
' events: click 1
' expect: click 1 1
' expect: click 2 1
DIM N%
LABEL DONE
BUTTON 1
ON_CLICK 1, DONE
END
DONE:
N% = N% + 1
PRINT "click ";N%;" ";NUMBER_CLICK
RETURN
'=== a click during PAUSE runs before the program goes on
' events: wait 100
' events: click 1
' expect: clicked
' expect: after
LABEL DONE
BUTTON 1
ON_CLICK 1, DONE
PAUSE 1500
PRINT "after"
END
DONE:
PRINT "clicked"
RETURN
'=== CLICKED without a label; OFF_CLICK stops the handler
' events: wait 50
' events: click 1
' events: wait 50
' expect: 1 0
LABEL DONE
BUTTON 1
ON_CLICK 1, DONE
OFF_CLICK 1
PAUSE 400
PRINT CLICKED(1);" ";CLICKED(1)
END
DONE:
PRINT "not run"
RETURN
'=== keys typed into an EDIT with their codes and specials
' events: wait 50
' events: key 2 Shift+A
' events: key 2 Ctrl+Shift+B
' events: key 2 Return
' expect: 65 1 2
' expect: 66 5 2
' expect: 13 0 2
LABEL KEYS
EDIT 2
ON_KEY_DOWN 2, KEYS
END
KEYS:
PRINT KEY_DOWN_CODE;" ";KEY_DOWN_SPECIAL;" ";NUMBER_KEY_DOWN
RETURN
'=== TRIGGER_CLICK needs a bound click
' error: (172) No active ON_CLICK for this object. Line : 3
BUTTON 1
TRIGGER_CLICK 1
'=== ON_DOUBLE_CLICK on a button is refused, OFF_DOUBLE_CLICK accepted
' error: (50) Not successful command for this kind of OBJECT. Line : 5
LABEL X
BUTTON 1
OFF_DOUBLE_CLICK 1
ON_DOUBLE_CLICK 1, X
X:
'=== ON_SHOW on a TAB is accepted; OFF_SHOW on a TAB is not
' expect: bound
' error: (50) Not successful command for this kind of OBJECT. Line : 7
LABEL SHOWN
CONTAINER_TAB 1
TAB 2 : PARENT 2, 1
ON_SHOW 2, SHOWN : PRINT "bound"
OFF_SHOW 2
END
SHOWN:
RETURN
'=== the bindings of forms and controls can be undone by their OFF_
' expect: 1
LABEL SHOWN
EDIT 3 : FORM 4
ON_SHOW 4, SHOWN : OFF_SHOW 4 : ON_SHOW 0, SHOWN : OFF_SHOW 0
ON_DOUBLE_CLICK 3, SHOWN : OFF_DOUBLE_CLICK 3 : ON_CHANGE 3, SHOWN : OFF_CHANGE 3
PRINT 1
END
SHOWN:
RETURN
'=== closing the main window ends a WAIT at once
' events: wait 100
' events: close 0
' expect: waiting
DIM K
PRINT "waiting"
FOR K = 1 TO 3 : WAIT 30000 : PRINT K : NEXT K
'=== closing the main window ends the run
' events: wait 50
' events: close 0
' expect: closing
LABEL BYE
ON_CLOSE 0, BYE
END
BYE:
PRINT "closing"
RETURN
'=== inserting, deleting and selecting text
' expect: xabcd|bcd|bd
EDIT 1
TEXT 1, "abcd"
TEXT_INSERT 1, 0, "x"
PRINT TEXT$(1);"|";
TEXT_DELETE 1, 0, 2
PRINT TEXT$(1);"|";
SELECT_TEXT 1, 2, 1
SELECT_DELETE 1
PRINT TEXT$(1)
'=== SELECT_TEXT with a count of 0
' error: (79) Zero or negative value. Line : 3
EDIT 1
SELECT_TEXT 1, 1, 0
'=== CARET_POSITION with -1
' error: (125) Negative value. Line : 3
EDIT 1
CARET_POSITION 1, 0-1
'=== TEXT on the main window
' error: (50) Not successful command for this kind of OBJECT. Line : 2
TEXT 0, "x"
'=== a colour part out of range, tested before rounding
' error: (75) Value must be between 0 and 255. Line : 3
EDIT 1
COLOR 1, 255.4, 0, 0
'=== a missing object is reported before its colour
' error: (51) OBJECT does not exist (Not Created). Line : 3
BUTTON 100
COLOR 99, 300, 0, 0
'=== colour on a button changes nothing; fonts
' expect: ok
BUTTON 1
COLOR 1, 0, 0, 255
FONT_BOLD 1 : FONT_ITALIC 1 : FONT_SIZE 1, 12 : FONT_NAME 1, "Sans"
PRINT "ok"
'=== FONT_SIZE 0
' error: (73) Value must be between greater than 1. Line : 3
BUTTON 1
FONT_SIZE 1, 0
'=== FONT_SIZE on a scroll bar
' error: (50) Not successful command for this kind of OBJECT. Line : 3
SCROLL_BAR 1
FONT_SIZE 1, 10
'=== window statements need a form
' error: (50) Not successful command for this kind of OBJECT. Line : 3
BUTTON 4
MINIMIZE 4
'=== memo lines and CLEAR
' expect: 7
MEMO 1
TEXT 1, "a" + CHR$(13) + CHR$(10) + "b"
PRINT LEN(TEXT$(1)) + 3
CLEAR 1
'=== TRIGGER_KEY_DOWN runs the key handler with the given codes
' expect: 40 3
LABEL KEYS
EDIT 2
ON_KEY_DOWN 2, KEYS
TRIGGER_KEY_DOWN 2, 40, 3
END
KEYS:
PRINT KEY_DOWN_CODE;" ";KEY_DOWN_SPECIAL
RETURN
'=== menus: items linked with PARENT, clicked through the script
' events: wait 50
' events: click 3
' expect: quit chosen 3
LABEL QUIT
MAIN_MENU 1
SUB_MENU 2 : CAPTION 2, "File"
SUB_MENU 3 : CAPTION 3, "Quit"
PARENT 2, 1
PARENT 3, 2
ON_CLICK 3, QUIT
END
QUIT:
PRINT "quit chosen "; NUMBER_CLICK
RETURN
'=== one MAIN_MENU per window, and a popup beside it
' error: (187) Only one MAIN_MENU or one MAIN_MENU_POP per FORM. Line : 4
MAIN_MENU 1
MAIN_MENU_POP 2
MAIN_MENU 3
'=== a menu needs a window as command target
' error: (207) Impossible action on the command target OBJECT. Line : 4
PANEL 5
COMMAND_TARGET_IS 5
MAIN_MENU 6
'=== a menu item needs a window as command target
' expect: 0
' error: (50) Not successful command for this kind of OBJECT. Line : 11
LABEL AFTER
PANEL 5
COMMAND_TARGET_IS 5
ON_ERROR_GOTO AFTER
SUB_MENU 7
AFTER:
PRINT OBJECT_EXISTS(7)
OFF_ERROR_GOTO
SUB_MENU 7
'=== deleting an item with sub-items keeps them, without a parent
' expect: 1 -1
MAIN_MENU 1
SUB_MENU 2
SUB_MENU 3
PARENT 3, 2
DELETE 2
PRINT OBJECT_EXISTS(3);" ";PARENT(3)
'=== FILE_NAME$ answers the chosen name, "_" when cancelled
' answers: text:chosen.txt,cancel
' error: [dialog] Open file
' error: [dialog] Save file
' expect: chosen.txt _
' exit: 0
OPEN_DIALOG 1
SAVE_DIALOG 2
FILTER 1, "Text|*.txt"
DIR_DIALOG 1, "."
PRINT FILE_NAME$(1);" ";FILE_NAME$(2)
'=== DIR_DIALOG on a button
' error: (50) Not successful command for this kind of OBJECT. Line : 3
BUTTON 1
DIR_DIALOG 1, "."
'=== PARENT that would make an object its own ancestor is refused
' error: (88) An OBJECT cannot be father of itself. Line : 2
PANEL 1 : PANEL 2 : PARENT 2, 1 : PARENT 1, 2
'=== a loop three levels deep is refused and the tree stays usable
' expect: 88
' expect: moved
LABEL REFUSED
ON_ERROR_GOTO REFUSED
PANEL 1
COMMAND_TARGET_IS 1
PANEL 2
COMMAND_TARGET_IS 2
PANEL 3
COMMAND_TARGET_IS 0
PARENT 1, 3
END
REFUSED:
PRINT ERROR_NUMBER
PARENT 3, 0
PARENT 1, 3
PRINT "moved"
TERMINATE
'=== the main window and a new FORM start at the language's sizes, their frames included
' expect: 600 480 600
' expect: 320 240
FORM 1
PRINT WIDTH(0);" ";HEIGHT(0);" ";
WIDTH 0, 600
PRINT WIDTH(0)
PRINT WIDTH(1);" ";HEIGHT(1)
