'=== items are added, inserted, deleted and read from 1
' expect: 3 first b c
' expect: 2 b
LIST 1
ITEM_ADD 1, "b" : ITEM_ADD 1, "c"
ITEM_INSERT 1, 1, "first"
PRINT COUNT(1);" ";ITEM_READ$(1,1);" ";ITEM_READ$(1,2);" ";ITEM_READ$(1,3)
ITEM_DELETE 1, 1
PRINT COUNT(1);" ";ITEM_READ$(1,1)
'=== the selected item
' expect: 0 2 y
COMBO 1
ITEM_ADD 1, "x" : ITEM_ADD 1, "y"
LIST 2
PRINT ITEM_INDEX(2);" ";
ITEM_SELECT 1, 2
PRINT ITEM_INDEX(1);" ";ITEM_INDEX$(1)
'=== selecting a memo line: its start counts the line break before it as two characters
' expect: CDE 4
MEMO 1
ITEM_ADD 1, "AB" : ITEM_ADD 1, "CDE"
ITEM_SELECT 1, 2
PRINT SELECT_READ$(1);" ";CARET_POSITION(1)
'=== positions in memos are those of TEXT$, a line break being two characters
' expect: 5 CDE
' expect: 6 5
' expect: 6 CXE
' expect: 7 AB|Y
MEMO 1
ITEM_ADD 1, "AB" : ITEM_ADD 1, "CDE"
SELECT_TEXT 1, INSTR(TEXT$(1), "CDE"), 3
PRINT INSTR(TEXT$(1), "CDE");" ";SELECT_READ$(1)
PRINT FIND("D", 1, 1);" ";CARET_POSITION(1)
PRINT REPLACE("D", "X", 1, 1);" ";
TEXT_DELETE 1, 0, 4
PRINT TEXT$(1)
MEMO_RICH 2
TEXT 2, "AB" + CHR$(13) + CHR$(10) + "CD"
CARET_POSITION 2, 4
TEXT_INSERT 2, 4, "Y"
TEXT_DELETE 2, 5, 2
PRINT REPLACE(CHR$(13) + CHR$(10), "|", 2, 0) + 4;" ";TEXT$(2)
'=== the first item added to a combo changes neither its text nor its selection
' expect: typed 0 2
' expect: typed 0 3
COMBO 1
TEXT 1, "typed"
ITEM_ADD 1, "x" : ITEM_ADD 1, "y"
PRINT TEXT$(1);" ";ITEM_INDEX(1);" ";COUNT(1)
ITEM_INSERT 1, 1, "w"
PRINT TEXT$(1);" ";ITEM_INDEX(1);" ";COUNT(1)
'=== ITEM_SELECT of 0
' error: (191) Value must be positive. Line : 3
LIST 1
ITEM_SELECT 1, 0
'=== ITEM_SELECT past the end
' error: (206) Size of object overflow. Line : 4
LIST 1
ITEM_ADD 1, "a"
ITEM_SELECT 1, 2
'=== ITEM_DELETE outside the list is the platform's error
' error: Erreur Externe Ligne = 5 List index out of bounds (4)
' exit: 1
DLIST 1
ITEM_ADD 1, "a"
ITEM_DELETE 1, 5
'=== ITEM_ADD on a button
' error: (50) Not successful command for this kind of OBJECT. Line : 3
BUTTON 1
ITEM_ADD 1, "x"
'=== a DLIST holds texts without a window
' expect: 2 beta
DLIST 4
ITEM_ADD 4, "alpha" : ITEM_ADD 4, "beta"
PRINT COUNT(4);" ";ITEM_READ$(4, 2)
'=== grids: size, cells, rows inserted and deleted
' expect: 5 5
' expect: 3 4 B2
' expect: 4 | B2
GRID 1
PRINT GRID_NUMBER_ROW(1);" ";GRID_NUMBER_COLUMN(1)
GRID_ROW 1, 3 : GRID_COLUMN 1, 4
GRID_WRITE 1, 2, 2, "B2"
PRINT GRID_NUMBER_ROW(1);" ";GRID_NUMBER_COLUMN(1);" ";GRID_READ$(1, 2, 2)
GRID_ROW_INSERT 1, 2
PRINT GRID_NUMBER_ROW(1);" ";GRID_READ$(1, 2, 2);"| ";GRID_READ$(1, 3, 2)
'=== a grid saved and loaded into another grid
' expect: a b c d e f
DIM R%, C%
GRID 1 : GRID_ROW 1, 3 : GRID_COLUMN 1, 4
GRID_WRITE 1, 1, 1, "a" : GRID_WRITE 1, 1, 2, "b" : GRID_WRITE 1, 1, 3, "c"
GRID_WRITE 1, 2, 1, "d" : GRID_WRITE 1, 2, 2, "e" : GRID_WRITE 1, 2, 3, "f"
GRID_SAVE 1, 2, 3, "grid.txt"
GRID 2 : GRID_ROW 2, 3 : GRID_COLUMN 2, 4
GRID_LOAD 2, "grid.txt"
FOR R% = 1 TO 2
FOR C% = 1 TO 3
PRINT GRID_READ$(2, R%, C%);
IF R% < 2 OR C% < 3 THEN PRINT " ";
NEXT C%
NEXT R%
PRINT
'=== the grid file format
' expect: 2|1|x|y
DIM L$, A$
GRID 1
GRID_WRITE 1, 1, 1, "x" : GRID_WRITE 1, 2, 1, "y"
GRID_SAVE 1, 2, 1, "g.txt"
FILE_OPEN_READ 1, "g.txt"
WHILE FILE_EOF(1) = 0
FILE_READLN 1, L$
A$ = A$ + L$ + "|"
END_WHILE
PRINT LEFT$(A$, LEN(A$) - 1)
'=== fixed rows cannot take every row
' error: (159) GRID with only fixed cells. Line : 4
GRID 1
GRID_ROW 1, 3
GRID_ROW_FIXED 1, 3
'=== a cell at column 0
' error: (79) Zero or negative value. Line : 3
GRID 1
GRID_WRITE 1, 1, 0, "x"
'=== inserting two rows past the end
' error: (160) Not possible to insert. Line : 4
GRID 1
GRID_ROW 1, 3
GRID_ROW_INSERT 1, 5
'=== deleting a row past the end
' error: (158) Value greater than object size. Line : 3
GRID 1
GRID_ROW_DELETE 1, 6
'=== checked items of a menu, by number
' expect: 2
' expect: 4
MAIN_MENU 1
SUB_MENU 2 : SUB_MENU 3 : SUB_MENU 4
PARENT 2, 1 : PARENT 3, 1 : PARENT 4, 1
DLIST 9
MARK_ON 4 : MARK_ON 2
CHECKED_MENU 1, 9
PRINT ITEM_READ$(9, 1)
PRINT ITEM_READ$(9, 2)
'=== MESSAGE shows a box
' error: [dialog] Hello, world
' exit: 0
MESSAGE "Hello, world"
'=== CHECKED and CHECKED_OPTION
' expect: 0 -1
CHECK 1
CONTAINER_OPTION 2
COMMAND_TARGET_IS 0
PRINT CHECKED(1);" ";CHECKED_OPTION(2)
'=== FIND and REPLACE in a memo
' expect: 5 -1 6
' expect: abcXYZgh
MEMO 1
TEXT 1, "abcdefgh"
PRINT FIND("de", 1, 1);" ";FIND("zz", 1, 1);" ";REPLACE("def", "XYZ", 1, 1)
PRINT TEXT$(1)
'=== FIND and REPLACE from 0 search the whole text; from a negative start they find nothing
' expect: 5 -1 6 -1 abcXYZgh
MEMO 1
TEXT 1, "abcdefgh"
PRINT FIND("de", 1, 0);" ";FIND("de", 1, 0-1);" ";REPLACE("def", "XYZ", 1, 0);" ";REPLACE("a", "b", 1, 0-1);" ";TEXT$(1)
'=== MIN, MAX and POSITION of a spin edit and a track bar
' expect: 7 10 3
SPIN 1 : MIN 1, 5 : MAX 1, 10 : POSITION 1, 7
TRACK_BAR 2 : MAX 2, 20 : POSITION 2, 3
PRINT POSITION(1);" ";MAX(10, 1);" ";POSITION(2)
'=== POSITION on an EDIT
' error: (50) Not successful command for this kind of OBJECT. Line : 3
EDIT 1
POSITION 1, 3
'=== a progress bar turns on its side once
' expect: 17 150 17 150 150 17
PROGRESS_BAR 1
VERTICAL 1
PRINT WIDTH(1);" ";HEIGHT(1);" ";
VERTICAL 1
PRINT WIDTH(1);" ";HEIGHT(1);" ";
HORIZONTAL 1
PRINT WIDTH(1);" ";HEIGHT(1)
'=== SORT orders once, SORT_ON keeps the order
' expect: a b c z 
' expect: a b c d z
DIM K%
LIST 1
ITEM_ADD 1, "c" : ITEM_ADD 1, "a" : ITEM_ADD 1, "b"
SORT 1
ITEM_ADD 1, "z"
FOR K% = 1 TO COUNT(1) : PRINT ITEM_READ$(1, K%);" "; : NEXT K%
PRINT ""
SORT_ON 1
ITEM_ADD 1, "d"
FOR K% = 1 TO COUNT(1) - 1 : PRINT ITEM_READ$(1, K%);" "; : NEXT K%
PRINT ITEM_READ$(1, COUNT(1))
'=== a timer ticks during PAUSE and stops with TIMER_OFF
' expect: ticked
DIM T%
LABEL TICK
TIMER 1
TIMER_INTERVAL 1, 50
ON_TIMER 1, TICK
PAUSE 400
TIMER_OFF 1
IF T% >= 3 THEN PRINT "ticked"
END
TICK:
T% = T% + 1
RETURN
'=== TIMER_INTERVAL of 0
' error: (79) Zero or negative value. Line : 3
TIMER 1
TIMER_INTERVAL 1, 0
'=== SHAPE_SQUARE on a button
' error: (50) Not successful command for this kind of OBJECT. Line : 3
BUTTON 1
SHAPE_SQUARE 1
'=== MARK_ON shows a tab page; MARK_OFF on a tab does nothing
' expect: 0 1
CONTAINER_TAB 1
TAB 2 : TAB 3
PARENT 2, 1 : PARENT 3, 1
MARK_ON 3
MARK_OFF 3
PRINT CHECKED(2);" ";CHECKED(3)
'=== the code editor holds lines and a selection
' expect: 4 NEXT I 46
' expect: été
SYNEDIT 1
TEXT 1, "PRINT " + CHR$(34) + "été" + CHR$(34) + CHR$(13) + CHR$(10) + "' a comment" + CHR$(13) + CHR$(10) + "FOR I=1 TO 3"
ITEM_ADD 1, "NEXT I"
PRINT COUNT(1);" ";ITEM_READ$(1, 4);" ";LEN(TEXT$(1))
SELECT_TEXT 1, 8, 3
PRINT SELECT_READ$(1)
SYNEDIT_TARGET_IS_KEYWORD
FONT_BOLD 1
FONT_COLOR 1, 200, 0, 0
SYNEDIT_TARGET_IS_OBJECT
COLOR 1, 255, 255, 220
'=== a code editor's text goes to a file and back
' expect: A$ = 1
SYNEDIT 1
TEXT 1, "DIM A$" + CHR$(13) + CHR$(10) + "A$ = 1"
FILE_SAVE 1, "code.bas"
SYNEDIT 2
FILE_LOAD 2, "code.bas"
PRINT ITEM_READ$(2, 2)
'=== FIND and REPLACE in a code editor
' expect: 8 -1 7 PRINT X%: REM A
SYNEDIT 1
TEXT 1, "PRINT A%: REM A"
PRINT FIND("A%", 1, 1);" ";FIND("B", 1, 1);" ";REPLACE("A", "X", 1, 3);" ";TEXT$(1)
'=== a grid size past the limits is refused
' error: (206) Size of object overflow. Line : 3
GRID 1
GRID_ROW 1, 100000000
'=== a grid saved with more cells than a grid can have is refused and writes nothing
' expect: 206 0
LABEL REFUSED
ON_ERROR_GOTO REFUSED
GRID 1
GRID_SAVE 1, 100000, 100000, "huge.txt"
END
REFUSED:
PRINT ERROR_NUMBER;" ";FILE_EXISTS("huge.txt")
'=== a grid saved with more columns than a grid can have is refused
' error: (206) Size of object overflow. Line : 3
GRID 1
GRID_SAVE 1, 1, 20000, "wide.txt"
'=== a grid whose cells would pass the limit does not grow
' expect: 206 20000 5
LABEL REFUSED
ON_ERROR_GOTO REFUSED
GRID 1
GRID_ROW 1, 20000 : GRID_COLUMN 1, 100
END
REFUSED:
PRINT ERROR_NUMBER;" ";GRID_NUMBER_ROW(1);" ";GRID_NUMBER_COLUMN(1)
