'=== notes before MIDI_ON
' error: (131) MIDI output is not ON. Line : 2
MIDI_PLAY 60, 4
'=== MIDI_ON twice
' error: (132) MIDI output is already ON. Line : 3
MIDI_ON
MIDI_ON
'=== notes run from 21 to 108
' error: (134) MIDI note out of range. Line : 4
MIDI_ON
MIDI_PLAY 21, 10
MIDI_PLAY 20, 10
'=== note types run from 0 to 11
' error: (135) MIDI note type out of range. Line : 3
MIDI_ON
MIDI_PLAY 60, 12
'=== volumes and instruments run from 1 to 127
' error: (130) Value must be between 1 and 127. Line : 4
MIDI_ON
MIDI_VOLUME 127
MIDI_VOLUME 0
'=== MIDI_OFF twice
' error: (131) MIDI output is not ON. Line : 4
MIDI_ON
MIDI_OFF
MIDI_OFF
'=== the beeps
' expect: beeped
BEEP : BEEP_ERROR : BEEP_QUESTION : BEEP_INFORMATION : BEEP_EXCLAMATION
PRINT "beeped"
