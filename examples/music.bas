' music.bas: a tune on the MIDI synthesiser, with a button to play it again.
DIM K%, N%, T%
LABEL PLAY_TUNE
DATA 60, 6, 62, 6, 64, 6, 65, 6, 67, 4, 67, 4, 69, 8, 69, 8, 67, 2
CAPTION 0, "Music"
BUTTON 1 : LEFT 1, 20 : TOP 1, 20 : WIDTH 1, 120 : CAPTION 1, "Play again"
ON_CLICK 1, PLAY_TUNE
' Given an argument (the tests run it so), it only says it is ready: test
' machines have no sound device.
IF PARAM_NUMBER > 1 THEN PRINT "ready" : END
MIDI_ON
MIDI_INSTRUMENT 1
GOSUB PLAY_TUNE
END

PLAY_TUNE:
RESTORE
FOR K% = 1 TO 9
  READ N%
  READ T%
  MIDI_PLAY N%, T%
NEXT K%
RETURN
