' hello.bas: the smallest program. It declares a label, traps errors there,
' and ends with END so that its window stays open until you close it.
LABEL DONE
ON_ERROR_GOTO DONE
DONE:
END
