'=== write, append and read back text lines
' expect: first|été|
' expect: 3 1
DIM A$, B$, C$, N%
FILE_OPEN_WRITE 1, "t.txt"
FILE_WRITELN 1, "first"
FILE_WRITELN 1, "été"
FILE_CLOSE 1
FILE_OPEN_APPEND 2, "t.txt"
FILE_WRITE 2, "12"
FILE_CLOSE 2
FILE_OPEN_READ 1, "t.txt"
FILE_READLN 1, A$
FILE_READLN 1, B$
FILE_READ 1, N%
FILE_READ 1, C$
PRINT A$;"|";B$;"|";C$
PRINT LEN(B$);" ";FILE_EOF(1)
FILE_CLOSE 1
'=== lines end with CR LF; FILE_READ stays before the line end
' expect: 13 10 |a
DIM A$, B$
FILE_OPEN_WRITE 1, "t.txt"
FILE_WRITELN 1, "a"
FILE_WRITELN 1, "b"
FILE_CLOSE 1
FILEBIN_OPEN_READ 1, "t.txt"
FILEBIN_POSITION 1, 1
PRINT FILEBIN_READ(1);" ";FILEBIN_READ(1);" ";
FILEBIN_CLOSE 1
FILE_OPEN_READ 1, "t.txt"
FILE_READ 1, A$
FILE_READ 1, B$
PRINT B$;"|";A$
'=== a line that is not a number read into a number
' error: (48) Not correct expression. Line : 7
DIM N%
FILE_OPEN_WRITE 1, "t.txt"
FILE_WRITELN 1, "abc"
FILE_CLOSE 1
FILE_OPEN_READ 1, "t.txt"
FILE_READLN 1, N%
'=== the same name cannot be open twice
' error: (122) FILE already used. Line : 4
FILE_OPEN_WRITE 1, "t.txt"
FILE_OPEN_WRITE 2, "T.txt"
FILE_OPEN_READ 3, "t.txt"
'=== numbers grow the table; above the table is out of range
' error: (78) FILE number out of range. Line : 4
FILE_OPEN_WRITE 8, "t.txt"
FILE_CLOSE 8
FILE_CLOSE 9
'=== a missing file leaves the number free
' expect: 93
' expect: ok
LABEL AGAIN
ON_ERROR_GOTO AGAIN
FILE_OPEN_READ 1, "missing.txt"
AGAIN:
PRINT ERROR_NUMBER
OFF_ERROR_GOTO
FILE_OPEN_WRITE 1, "present.txt"
PRINT "ok"
'=== reading needs a file open for reading
' error: (103) FILE number not used for reading. Line : 4
DIM A$
FILE_OPEN_WRITE 1, "t.txt"
FILE_READLN 1, A$
'=== closing a free entry
' error: (108) FILE number not defined. Line : 2
FILE_CLOSE 1
'=== FILE_WRITEBUF pads or cuts; FILE_READBUF reads line ends too
' expect: [ab   abc]
' expect: 13
DIM A$, B$
FILE_OPEN_WRITE 1, "t.txt"
FILE_WRITEBUF 1, "ab", 5
FILE_WRITEBUF 1, "abcdef", 3
FILE_WRITELN 1, ""
FILE_CLOSE 1
FILE_OPEN_READ 1, "t.txt"
FILE_READBUF 1, A$, 8
FILE_READBUF 1, B$, 1
PRINT "[";A$;"]"
PRINT ASC(B$)
'=== FILE_READBUF needs a text variable
' error: (117) Only chain variable can be used. Line : 5
DIM N
FILE_OPEN_WRITE 1, "t.txt" : FILE_CLOSE 1
FILE_OPEN_READ 1, "t.txt"
FILE_READBUF 1, N, 2
'=== every byte value survives a binary round trip
' expect: 256 0 255 32640
DIM K%, B%, SUM
FILEBIN_OPEN_WRITE 1, "b.bin"
FOR K%=0 TO 255
FILEBIN_WRITE 1, K%
NEXT K%
FILEBIN_CLOSE 1
FILEBIN_OPEN_READ 1, "b.bin"
FOR K%=0 TO 255
FILEBIN_READ 1, B%
SUM = SUM + B%
IF K% = 0 THEN PRINT FILEBIN_SIZE(1);" ";B%;" ";
NEXT K%
PRINT B%;" ";SUM
'=== writing over an existing binary file keeps its length
' expect: 10 7 2
DIM K%
FILEBIN_OPEN_WRITE 1, "b.bin"
FOR K%=1 TO 10
FILEBIN_WRITE 1, K%
NEXT K%
FILEBIN_CLOSE 1
FILEBIN_OPEN_WRITE 1, "b.bin"
FILEBIN_WRITE 1, 7
FILEBIN_CLOSE 1
FILEBIN_OPEN_READ 1, "b.bin"
PRINT FILEBIN_SIZE(1);" ";FILEBIN_READ(1);" ";FILEBIN_READ(1)
'=== hexadecimal reads and writes
' expect: 0AFF 0AFF
DIM H$
FILEBIN_OPEN_WRITE 1, "h.bin"
FILEBIN_HEXA_WRITE 1, 2, "0aff"
FILEBIN_CLOSE 1
FILEBIN_OPEN_READ 1, "h.bin"
FILEBIN_HEXA_READ 1, 2, H$
FILEBIN_POSITION 1, 0
PRINT H$;" ";FILEBIN_HEXA_READ$(1,2)
'=== a byte outside 0..255
' error: (75) Value must be between 0 and 255. Line : 3
FILEBIN_OPEN_WRITE 1, "b.bin"
FILEBIN_WRITE 1, 256
'=== block reads need one element past the last one filled
' expect: 1 10 0
' error: (30) Array index overflow or underflow. Line : 13
DIM K%, A%(10), S%(9)
FILEBIN_OPEN_WRITE 1, "b.bin"
FOR K%=1 TO 10
FILEBIN_WRITE 1, K%
NEXT K%
FILEBIN_CLOSE 1
FILEBIN_OPEN_READ 1, "b.bin"
FILEBIN_BLOCK_READ 1, 10, A%(0)
PRINT A%(0);" ";A%(9);" ";A%(10)
FILEBIN_POSITION 1, 0
FILEBIN_BLOCK_READ 1, 10, S%(0)
'=== block statements need an integer array
' error: (145) Only 1 index integer array variable can be used. Line : 4
DIM A(10)
FILEBIN_OPEN_WRITE 1, "b.bin"
FILEBIN_BLOCK_WRITE 1, 2, A(0)
'=== a negative position
' error: (125) Negative value. Line : 3
FILEBIN_OPEN_WRITE 1, "b.bin"
FILEBIN_POSITION 1, 0-1
'=== FILEBIN_READ into a text variable advances but stores nothing
' expect: x 2
DIM A$
A$ = "x"
FILEBIN_OPEN_WRITE 1, "b.bin"
FILEBIN_WRITE 1, 65
FILEBIN_WRITE 1, 66
FILEBIN_CLOSE 1
FILEBIN_OPEN_READ 1, "b.bin"
FILEBIN_READ 1, A$
FILEBIN_READ 1, A$
PRINT A$;" ";FILEBIN_POS(1)
'=== copy, rename, delete and directories
' expect: 1 1 0 1
DIM A$
FILE_OPEN_WRITE 1, "a.txt" : FILE_WRITELN 1, "x" : FILE_CLOSE 1
FILE_COPY "a.txt", "b.txt"
FILE_RENAME "b.txt", "c.txt"
DIR_MAKE "sub"
FILE_MOVE "c.txt", "sub\c.txt"
PRINT FILE_EXISTS("a.txt");" ";FILE_EXISTS("sub\c.txt");" ";FILE_EXISTS("c.txt");" ";DIR_EXISTS("sub")
DIR_CHANGE "sub"
FILE_DELETE "c.txt"
DIR_CHANGE ".."
DIR_REMOVE "sub"
'=== copying onto an existing file
' error: (113) FILE already exists. Line : 4
FILE_OPEN_WRITE 1, "a.txt" : FILE_CLOSE 1
FILE_OPEN_WRITE 1, "b.txt" : FILE_CLOSE 1
FILE_COPY "a.txt", "b.txt"
'=== deleting a missing file
' error: (93) FILE does not exist (not created). Line : 2
FILE_DELETE "nothing.txt"
'=== removing a folder that is not empty
' error: (139) Impossible to remove directory (not empty or protected). Line : 5
DIR_MAKE "full"
FILE_OPEN_WRITE 1, "full/x.txt"
FILE_CLOSE 1
RMDIR "full"
'=== changing to a missing folder
' error: (161) Unknown directory. Line : 2
DIR_CHANGE "nowhere"
'=== the directory search
' expect: 3 _
DIM N%, F$
DIR_MAKE "d" : DIR_CHANGE "d"
FILE_OPEN_WRITE 1, "x1" : FILE_CLOSE 1
FILE_OPEN_WRITE 1, "x2" : FILE_CLOSE 1
DIR_MAKE "x3"
F$ = FILE_FIND_FIRST$
WHILE F$ <> "_"
N% = N% + 1
F$ = FILE_FIND_NEXT$
END_WHILE
PRINT N%;" ";FILE_FIND_NEXT$
'=== ten megabytes of text come back line by line
' expect: 10000 10240000
DIM L$, R$, K%, TOTAL
L$ = STRING$(1022, "x")
FILE_OPEN_WRITE 1, "big.txt"
FOR K%=1 TO 10000
FILE_WRITELN 1, L$
NEXT K%
FILE_CLOSE 1
FILE_OPEN_READ 1, "big.txt"
K% = 0
WHILE FILE_EOF(1) = 0
FILE_READLN 1, R$
K% = K% + 1
TOTAL = TOTAL + LEN(R$) + 2
END_WHILE
PRINT K%;" ";TOTAL
'=== a file left open is written out when the program ends
' write: check.bas DIM A$\nFILE_OPEN_READ 1, "kept.txt"\nFILE_READLN 1, A$\nPRINT A$
' expect: kept
FILE_OPEN_WRITE 1, "kept.txt"
FILE_WRITELN 1, "kept"
CHAIN "check"
'=== FILE_SAVE and FILE_LOAD of list objects keep the bytes
' expect: été|three
' expect: 0
DIM L$
LIST 1
ITEM_ADD 1, "one" : ITEM_ADD 1, "été" : ITEM_ADD 1, "three"
FILE_SAVE 1, "items.txt"
FILE_OPEN_READ 1, "items.txt"
FILE_READLN 1, L$ : FILE_READLN 1, L$
PRINT L$;"|";
FILE_READLN 1, L$
PRINT L$
FILE_CLOSE 1
MEMO 3
FILE_LOAD 3, "items.txt"
PRINT LEN(TEXT$(3)) - 15
'=== FILE_LOAD of a missing file
' error: (99) Impossible to load the FILE. Line : 3
MEMO 1
FILE_LOAD 1, "missing.txt"
'=== FILE_LOAD of a picture needs .bmp or .jpg
' error: (140) File extension is not correct. Line : 3
PICTURE 1
FILE_LOAD 1, "x.gif"
'=== a picture saved and loaded again keeps its pixels
' expect: 255 0
PICTURE 1
2D_TARGET_IS 1
2D_FLOOD 1, 1, 255, 0, 0
FILE_SAVE 1, "p.bmp"
PICTURE 2
FILE_LOAD 2, "p.bmp"
PRINT COLOR_PIXEL_RED(2, 5, 5);" ";COLOR_PIXEL_GREEN(2, 5, 5)
'=== FILE_SAVE of a button
' error: (50) Not successful command for this kind of OBJECT. Line : 3
BUTTON 1
FILE_SAVE 1, "b.txt"
'=== a name with accents is one file for every statement that names it
' write: données.txt from outside
' expect: 1 from outside
' expect: 1 naïve
' expect: 1 1 x
' expect: dössier mémo.txt
DIM L$, F$
PRINT FILE_EXISTS("données.txt");" ";
FILE_OPEN_READ 1, "données.txt" : FILE_READLN 1, L$ : FILE_CLOSE 1
PRINT L$
MEMO 2 : TEXT 2, "naïve"
FILE_SAVE 2, "mémo.txt"
PRINT FILE_EXISTS("mémo.txt");" ";
FILE_OPEN_READ 1, "mémo.txt" : FILE_READLN 1, L$ : FILE_CLOSE 1
PRINT L$
GRID 3 : GRID_ROW 3, 2 : GRID_COLUMN 3, 2 : GRID_WRITE 3, 1, 1, "x"
GRID_SAVE 3, 2, 2, "grïd.txt"
GRID 4 : GRID_LOAD 4, "grïd.txt"
DIR_MAKE "dössier"
PRINT DIR_EXISTS("dössier");" ";FILE_EXISTS("grïd.txt");" ";GRID_READ$(4, 1, 1)
DIR_CHANGE "dössier"
FILE_OPEN_WRITE 1, "mémo.txt" : FILE_CLOSE 1
PRINT RIGHT$(DIR_CURRENT$, 7);" ";FILE_FIND_FIRST$
'=== a line past the longest text is refused, not held (a file without line ends)
' error: (52) Not correct string expression : Text longer than 100000000 characters. Line : 4
DIM A$
FILE_OPEN_READ 1, "/dev/zero"
FILE_READLN 1, A$
'=== FILE_READLN$ past the longest text is refused
' error: (52) Not correct string expression : Text longer than 100000000 characters. Line : 4
DIM A$
FILE_OPEN_READ 1, "/dev/zero"
A$ = FILE_READLN$(1)
'=== FILE_READBUF past the longest text is refused
' error: (52) Not correct string expression : Text longer than 100000000 characters. Line : 4
DIM A$
FILE_OPEN_READ 1, "/dev/zero"
FILE_READBUF 1, A$, 2000000000
