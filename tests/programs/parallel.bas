'=== the values reach the port-access library, and come back through PARALLEL_INP
' expect: 170 0
PARALLEL_ON
PARALLEL_OUT 888, 170
PRINT PARALLEL_INP(888);" ";PARALLEL_INP(890)
PARALLEL_OFF
'=== PARALLEL_ON twice
' error: (115) Parallel port is already ON. Line : 3
PARALLEL_ON
PARALLEL_ON
'=== PARALLEL_OUT before PARALLEL_ON
' error: (118) Parallel port is not ON. Line : 2
PARALLEL_OUT 888, 1
'=== PARALLEL_OFF twice
' error: (119) Parallel port is already OFF. Line : 4
PARALLEL_ON
PARALLEL_OFF
PARALLEL_OFF
'=== addresses run from 0 to 1000
' error: (120) PORT number out of range. Line : 3
PARALLEL_ON
PARALLEL_OUT 1001, 1
'=== bytes run from 0 to 255
' error: (75) Value must be between 0 and 255. Line : 3
PARALLEL_ON
PARALLEL_OUT 888, 256
'=== PARALLEL_INP before PARALLEL_ON
' error: (29) Not correct arithmetic expression : Parallel port is not ON. Line : 2
PRINT PARALLEL_INP(888)
