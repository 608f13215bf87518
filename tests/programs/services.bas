'=== a library's procedures called with 32-bit integers, in order
' args: $MORVANTEX_TEST_LIBRARY
' expect: 42 -7 123 51
' expect: 9
DLL_ON PARAM_VALUE$(2)
PRINT DLL_CALL0("answer");" ";DLL_CALL1("negate", 7);" ";DLL_CALL3("weigh", 1, 2, 3);" ";DLL_CALL6("sum6", 1, 1, 1, 1, 1, 6)
DLL_OFF
DLL_ON PARAM_VALUE$(2)
PRINT DLL_CALL2("weigh", 0, 0) + 9
'=== DLL_ON twice
' args: $MORVANTEX_TEST_LIBRARY
' error: (138) A DLL is already used. Line : 4
DLL_ON PARAM_VALUE$(2)
DLL_ON PARAM_VALUE$(2)
'=== DLL_OFF without a library
' error: (137) No DLL in use. Line : 2
DLL_OFF
'=== a library that cannot be loaded
' error: (136) Impossible to load DLL. Line : 2
DLL_ON "no-such-library.so"
'=== DLL_CALL without a library
' error: (29) Not correct arithmetic expression : No DLL loaded. Line : 2
PRINT DLL_CALL1("F", 1)
'=== DLL_CALL of a missing procedure
' args: $MORVANTEX_TEST_LIBRARY
' error: (29) Not correct arithmetic expression : Error in function. Line : 4
DLL_ON PARAM_VALUE$(2)
PRINT DLL_CALL0("missing")
'=== EXECUTE_WAIT returns when the program has ended; the text after "|" are its parameters
' write: wait.sh sleep 0.3\necho done > waited.txt
' expect: 1
EXECUTE_WAIT "sh|wait.sh"
PRINT FILE_EXISTS("waited.txt")
'=== EXECUTE does not wait; the program runs
' expect: 1
DIM K%
EXECUTE "touch|started.txt"
WHILE FILE_EXISTS("started.txt") = 0 AND K% < 200
  PAUSE 20 : K% = K% + 1
END_WHILE
PRINT FILE_EXISTS("started.txt")
'=== a command without "|" is one program name, blanks included
' error: (97) Impossible to execute. Line : 2
EXECUTE_WAIT "touch never.txt"
'=== EXECUTE_WAIT of a missing program
' error: (97) Impossible to execute. Line : 2
EXECUTE_WAIT "no-such-program-here"
'=== MAIL_SEND needs an address with "@"
' error: (126) No valid mail address. Line : 2
MAIL_SEND "nobody", "subject", "body"
'=== the clipboard: strings, memo text, pictures
' expect: hello
' expect: world
' expect: 255 255
MEMO 1 : MEMO 2 : PICTURE 3 : PICTURE 4
CLIPBOARD_STRING_COPY "hello"
PRINT CLIPBOARD_STRING_PASTE$
TEXT 1, "world" : SELECT_TEXT 1, 1, 5
CLIPBOARD_COPY 1
CLIPBOARD_PASTE 2
PRINT TEXT$(2)
CLIPBOARD_PASTE 3
COLOR 4, 255, 0, 0 : CLIPBOARD_COPY 4 : CLIPBOARD_PASTE 3
PRINT COLOR_PIXEL_RED(3, 5, 5);" ";COLOR_PIXEL_RED(4, 5, 5)
'=== pasting text into a picture leaves it unchanged
' expect: 0
PICTURE 3 : COLOR 3, 0, 0, 0
CLIPBOARD_STRING_COPY "text"
CLIPBOARD_PASTE 3
PRINT COLOR_PIXEL_RED(3, 5, 5)
'=== CLIPBOARD_CUT on a picture
' error: (50) Not successful command for this kind of OBJECT. Line : 3
PICTURE 1
CLIPBOARD_CUT 1
