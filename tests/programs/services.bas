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
'=== declared commands and functions call the library with their values
' args: $MORVANTEX_TEST_LIBRARY
' expect: 3050 3050
' expect: 45
LIBRARY 2, PARAM_VALUE$(2)
COMMAND "Record", "record", 2, "IRS", "cdecl"
FUNCTION "Recorded", "recorded", 2, "", "CDECL"
FUNCTION "Weigh", "weigh", 2, "III", "STDCALL"
RECORD 3, 4.5, "abcd" + "e"
PRINT RECORDED();" ";recorded()
PRINT WEIGH(0, 4, 5)
'=== LIBRARY numbers and declarations
' error: (177) LIBRARY number out of range. Line : 2
LIBRARY 10001, "x.so"
'=== a library number declared twice
' error: (178) LIBRARY already defined. Line : 3
LIBRARY 3, "x.so"
LIBRARY 3, "y.so"
'=== seven parameter types
' error: (182) Too many parameters. Line : 3
LIBRARY 1, "x.so"
COMMAND "DO", "do", 1, "IIIIIII", "CDECL"
'=== a calling convention of neither name
' error: (184) Error in calling convention. Line : 3
LIBRARY 1, "x.so"
COMMAND "DO", "do", 1, "I", "PASCAL"
'=== an undeclared library number
' error: (179) LIBRARY number is unknown. Line : 2
COMMAND "DO", "do", 4, "I", "CDECL"
'=== a command declared twice
' error: (180) COMMAND already declared. Line : 4
LIBRARY 1, "x.so"
COMMAND "DO", "do", 1, "I", "CDECL"
COMMAND "do", "other", 1, "", "CDECL"
'=== a declared command whose library cannot be loaded
' error: (136) Impossible to load DLL. Line : 4
LIBRARY 1, "no-such-library.so"
COMMAND "DO", "do", 1, "I", "CDECL"
DO 5
'=== a declared function missing from its library
' args: $MORVANTEX_TEST_LIBRARY
' expect: before
' error: (183) Command or function not found in library. Line : 7
LIBRARY 1, PARAM_VALUE$(2)
FUNCTION "NOPE", "nope", 1, "I", "CDECL"
PRINT "before"
PRINT NOPE(1) + 1
'=== a library procedure that faults is reported and the process stays up
' error: Erreur Externe Ligne = 4 The library procedure "strlen" stopped on SIGSEGV (Segmentation fault)
' exit: 1
DLL_ON "libc.so.6"
PRINT DLL_CALL1("strlen", 0)
PRINT "not reached"
'=== a library procedure that aborts is reported as a fault
' error: Erreur Externe Ligne = 4 The library procedure "abort" stopped on SIGABRT (Aborted)
' exit: 1
DLL_ON "libc.so.6"
PRINT DLL_CALL0("abort")
PRINT "not reached"
'=== a fault in a thread a library procedure started is reported as the procedure's
' args: $MORVANTEX_TEST_LIBRARY
' error: Erreur Externe Ligne = 5 The library procedure "fault_in_thread" stopped on SIGSEGV (Segmentation fault)
' exit: 1
DLL_ON PARAM_VALUE$(2)
PRINT DLL_CALL0("fault_in_thread")
PRINT "not reached"
'=== a declared command that faults
' error: Erreur Externe Ligne = 5 The library procedure "strlen" stopped on SIGSEGV (Segmentation fault)
' exit: 1
LIBRARY 1, "libc.so.6"
COMMAND "MEASURE", "strlen", 1, "I", "cdecl"
MEASURE 0
PRINT "not reached"
'=== a declared function that faults
' error: Erreur Externe Ligne = 5 The library procedure "strlen" stopped on SIGSEGV (Segmentation fault)
' exit: 1
LIBRARY 1, "libc.so.6"
FUNCTION "MEASURE", "strlen", 1, "I", "cdecl"
PRINT MEASURE(0)
PRINT "not reached"
