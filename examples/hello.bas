' hello.bas: a first program. PRINT writes lines on the main window;
' END keeps the window open until you close it.
DIM NAME$
NAME$ = "world"
PRINT "Hello, " + NAME$ + "!"
PRINT "2 + 3 * 4 = "; 2 + 3 * 4
PRINT "Today is "; DATE$; ", it is "; TIME$
END
