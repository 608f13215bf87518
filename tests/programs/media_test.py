#!/usr/bin/env python3
"""SOUND objects play real clips: PLAY_WAIT returns when the clip has ended."""
import math
import os
import struct
import subprocess
import sys
import tempfile
import wave

cli = sys.argv[1]
from checks import check, finish


with tempfile.TemporaryDirectory() as work:
    with wave.open(os.path.join(work, "tone.wav"), "wb") as tone:
        tone.setnchannels(1)
        tone.setsampwidth(2)
        tone.setframerate(22050)
        tone.writeframes(b"".join(struct.pack("<h", int(8000 * math.sin(2 * math.pi * 440 * i / 22050)))
                                  for i in range(int(22050 * 0.6))))
    program = os.path.join(work, "play.bas")
    with open(program, "w") as out:
        out.write('DIM T\nSOUND 1\nFILE_LOAD 1, "tone.wav"\nT = NUMBER_TICKS\nPLAY_WAIT 1\n'
                  'IF NUMBER_TICKS - T >= 500 THEN PRINT "waited"\nPLAY 1\nPRINT "playing"\n')
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    result = subprocess.run([cli, "--timeout", "20000", program], capture_output=True, env=env, cwd=work,
                            timeout=60)
    check("PLAY_WAIT returns after the clip, PLAY at once",
          result.stdout.decode().split() == ["waited", "playing"] and not result.stderr, result)

    cases = [('BUTTON 1\nPLAY 1\n', "(50) Not successful command for this kind of OBJECT. Line : 2"),
             ('MOVIE 1\nPLAY_WAIT 1\n', "(50) Not successful command for this kind of OBJECT. Line : 2"),
             ('SOUND 1\nFILE_LOAD 1, "missing.wav"\n', "(99) Impossible to load the FILE. Line : 2")]
    for text, error in cases:
        with open(program, "w") as out:
            out.write(text)
        result = subprocess.run([cli, program], capture_output=True, env=env, cwd=work, timeout=60)
        check(error, result.stderr.decode().strip() == error, result)

    # A player that has nothing it can play fails through the external error,
    # and the program does not carry on as if it played.
    with open(os.path.join(work, "noise.wav"), "wb") as noise:
        noise.write(bytes((k * 7919) % 251 for k in range(20000)))
    cases = [('SOUND 1\nPLAY 1\nPRINT "carried on"\n',
              "Erreur Externe Ligne = 2 The SOUND object has no file to play"),
             ('SOUND 1\nFILE_LOAD 1, "noise.wav"\nPLAY 1\nPRINT "carried on"\n',
              "Erreur Externe Ligne = 3 "),
             ('SOUND 1\nFILE_LOAD 1, "noise.wav"\nPLAY_WAIT 1\nPRINT "carried on"\n',
              "Erreur Externe Ligne = 3 ")]
    for text, error in cases:
        with open(program, "w") as out:
            out.write(text)
        result = subprocess.run([cli, "--timeout", "20000", program], capture_output=True, env=env,
                                cwd=work, timeout=60)
        shown = result.stderr.decode().strip()
        check(text.split("\n")[-3] + ": " + error,
              shown.startswith(error) and len(shown) > len(error) - 1 and
              b"carried on" not in result.stdout, result)

finish()
