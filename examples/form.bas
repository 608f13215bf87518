' form.bas: a window with controls and events. Type an item, press Add;
' Clear empties the list. Close the window to end.
DIM COUNT%
LABEL ADD_IT, CLEAR_IT, TYPING

CAPTION 0, "Shopping list"
ALPHA 1 : CAPTION 1, "Item:" : LEFT 1, 12 : TOP 1, 14
EDIT 2 : LEFT 2, 60 : TOP 2, 10 : WIDTH 2, 200
BUTTON 3 : CAPTION 3, "Add" : LEFT 3, 270 : TOP 3, 8
BUTTON 4 : CAPTION 4, "Clear" : LEFT 4, 350 : TOP 4, 8
LIST 5 : LEFT 5, 12 : TOP 5, 44 : WIDTH 5, 248 : HEIGHT 5, 200
ALPHA 6 : LEFT 6, 270 : TOP 6, 48 : WIDTH 6, 200 : CAPTION 6, "No items yet"
FONT_BOLD 6

ON_CLICK 3, ADD_IT
ON_CLICK 4, CLEAR_IT
ON_CHANGE 2, TYPING
SET_FOCUS 2
END

ADD_IT:
IF TEXT$(2) <> "" THEN ITEM_ADD 5, TEXT$(2) : COUNT% = COUNT% + 1 : TEXT 2, ""
CAPTION 6, STR$(COUNT%) + " item(s)"
SET_FOCUS 2
RETURN

CLEAR_IT:
CLEAR 5
COUNT% = 0
CAPTION 6, "No items yet"
RETURN

TYPING:
CAPTION 4, "Clear"
RETURN
