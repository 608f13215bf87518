'=== GOTO alone is not the GOTO keyword
' error: (32) Illegal instruction. Line : 2
GOTO
'=== the message language changes the error text
' error: (32) Instruction inconnue. Line : 3
ERROR_FRENCH
GOTO
'=== French messages keep their accents
' error: (24) Expression incorrecte : Erreur dans le Nombre de Paramètres. Line : 3
ERROR_FRENCH
CAPTION 1
'=== back to English
' error: (32) Illegal instruction. Line : 4
ERROR_FRENCH
ERROR_ENGLISH
GOTO
'=== a lower-case keyword is recognised
' error: (32) Illegal instruction. Line : 3
error_french : error_english
GOTO
'=== too few parameters for a group-two keyword
' error: (24) Not correct expression : error in parameter number. Line : 2
CAPTION 1
'=== FOR without "="
' error: (25) "=" is missing. Line : 2
FOR I 1 TO 2
NEXT I
'=== FOR without TO
' error: (26) "TO" is missing. Line : 2
FOR I=1 2
NEXT I
'=== ON_ERROR_GOTO needs a declared label
' error: (56) Not a legal label. Line : 2
ON_ERROR_GOTO NOWHERE
'=== an undeclared label line is an illegal instruction
' error: (32) Illegal instruction. Line : 2
HERE:
'=== a declared label line does nothing; END stops quietly
LABEL HERE
HERE:
END
'=== a trapped error continues after the label and the run ends normally
LABEL TRAP
ON_ERROR_GOTO TRAP
GOTO
TRAP:
END
'=== a label declared twice
' error: (68) Label defined twice. Line : 3
LABEL A
LABEL A
A:
'=== a label whose line is missing
' error: (70) Label not defined (LABEL). Line : 2
LABEL MISSING
'=== a label whose line is there twice
' error: (149) LABEL found several times. Line : 2
LABEL TWICE
TWICE:
TWICE:
'=== assigning to an undeclared variable
' error: (28) Not defined variable (DIM). Line : 2
B = 1
