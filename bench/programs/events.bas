' Events: a TIMER at 1 ms whose handler counts its ticks during PAUSE.
' It prints how many handler runs one second of PAUSE let through.
DIM TICKS%
LABEL TICK
TIMER 1 : TIMER_INTERVAL 1, 1 : ON_TIMER 1, TICK
PAUSE 1000
TIMER_OFF 1
PRINT TICKS%
END
TICK:
TICKS% = TICKS% + 1
RETURN
