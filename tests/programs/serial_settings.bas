'=== port numbers run from 1 to 10
' error: (168) PORT number must be between 1 and 10. Line : 4
SERIAL 1
SERIAL_PORT 1, 10
SERIAL_PORT 1, 11
'=== a rate outside the list
' error: (169) RATE allowed : 110,300,600,1200,2400,4800,9600,14400,19200,38400,56000,57600,115200. Line : 4
SERIAL 1
SERIAL_BAUDRATE 1, 115200
SERIAL_BAUDRATE 1, 9601
'=== data bits
' error: (170) DATA BITS must be 5, 6, 7, 8. Line : 4
SERIAL 1
SERIAL_DATABITS 1, 7
SERIAL_DATABITS 1, 9
'=== stop bits: 1.5 is one and a half, 1.2 rounds to 1, 3 is refused
' error: (171) STOP BITS must be 1, 1.5, 2. Line : 6
SERIAL 1
SERIAL_STOPBITS 1, 1.5
SERIAL_STOPBITS 1, 1.2
SERIAL_STOPBITS 1, 1.6
SERIAL_STOPBITS 1, 3
'=== parity
' error: (167) PARITY must be 0, 1, 2. Line : 4
SERIAL 1
SERIAL_PARITY 1, 2
SERIAL_PARITY 1, 3
'=== a setting on another kind of object
' error: (50) Not successful command for this kind of OBJECT. Line : 3
BUTTON 1
SERIAL_PORT 1, 2
'=== a text that is neither a number nor a device path does not read
' error: Erreur Externe Ligne = 4 'COM1' is not a valid floating point value
' exit: 1
SERIAL 1
SERIAL_PORT 1, "COM1"
'=== SERIAL_READ$ of another kind of object
' error: (52) Not correct string expression : Not successful function for this kind of OBJECT. Line : 3
BUTTON 1
PRINT SERIAL_READ$(1)
