'=== logical expressions: each line prints T or F
' expect: T
' expect: T
' expect: T
' expect: F
' expect: T
' expect: F
' expect: F
' expect: T
DIM R$
R$ = "F" : IF 1<2 AND 2<3 THEN R$ = "T"
PRINT R$
R$ = "F" : IF (1<2) AND (2<3) THEN R$ = "T"
PRINT R$
R$ = "F" : IF 1<2+1 THEN R$ = "T"
PRINT R$
R$ = "F" : IF 1=1 OR 1=2 AND 1=2 THEN R$ = "T"
PRINT R$
R$ = "F" : IF NOT(1>2) THEN R$ = "T"
PRINT R$
R$ = "F" : IF "a"="A" THEN R$ = "T"
PRINT R$
R$ = "F" : IF "a"<>"a" THEN R$ = "T"
PRINT R$
R$ = "F" : IF "a"<>"b" THEN R$ = "T"
PRINT R$
