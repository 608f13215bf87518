' menu.bas: a window driven by its menu bar. File > New clears the memo,
' Edit > Shout turns its text to capitals, File > Quit ends the program.
LABEL NEW_TEXT, SHOUT, QUIT
CAPTION 0, "Menu example"
MAIN_MENU 1
SUB_MENU 2 : CAPTION 2, "File"
SUB_MENU 3 : CAPTION 3, "New"
SUB_MENU 4 : CAPTION 4, "Quit"
SUB_MENU 5 : CAPTION 5, "Edit"
SUB_MENU 6 : CAPTION 6, "Shout"
PARENT 2, 1 : PARENT 5, 1
PARENT 3, 2 : PARENT 4, 2 : PARENT 6, 5
MEMO 7 : LEFT 7, 10 : TOP 7, 10 : WIDTH 7, 400 : HEIGHT 7, 200
TEXT 7, "Write something here, then try the menus."
ON_CLICK 3, NEW_TEXT
ON_CLICK 4, QUIT
ON_CLICK 6, SHOUT
END

NEW_TEXT:
CLEAR 7
RETURN

SHOUT:
TEXT 7, UPPER$(TEXT$(7))
RETURN

QUIT:
TERMINATE
