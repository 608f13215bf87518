#!/usr/bin/env python3
"""MIDI notes really sound: rendered to a WAV file, they are not silent."""
import array
import os
import subprocess
import sys
import tempfile
import wave

cli = sys.argv[1]
with tempfile.TemporaryDirectory() as work:
    program = os.path.join(work, "notes.bas")
    with open(program, "w") as out:
        out.write("MIDI_ON\nMIDI_INSTRUMENT 1\nMIDI_VOLUME 127\nMIDI_PLAY 60, 8\nMIDI_PLAY 64, 8\nMIDI_OFF\n"
                  "PRINT \"played\"\n")
    rendered = os.path.join(work, "notes.wav")
    env = dict(os.environ, MORVANTEX_MIDI_FILE=rendered, QT_QPA_PLATFORM="offscreen")
    result = subprocess.run([cli, "--timeout", "20000", program], capture_output=True, env=env, timeout=60)
    ok = result.returncode == 0 and result.stdout.decode().strip() == "played" and not result.stderr
    print(("ok   " if ok else "FAIL ") + "the program plays its notes without an error")
    if not ok:
        print("  -", result)
        print("0 passed, 1 failed")
        sys.exit(1)
    with wave.open(rendered) as sound:
        frames = sound.readframes(sound.getnframes())
        width = sound.getsampwidth()
    if width == 2:
        samples = array.array("h", frames)
        peak = max(abs(s) for s in samples) / 32768 if samples else 0
    else:
        samples = array.array("f", frames) if width == 4 else array.array("b")
        peak = max(abs(s) for s in samples) if samples else 0
    loud = peak > 0.05
    print(("ok   " if loud else "FAIL ") + f"the rendered notes are not silent (peak {peak:.3f})")
    # Without MIDI_OFF the file is still complete when the run ends: its
    # header counts the sound that follows it.
    with open(program, "w") as out:
        out.write("MIDI_ON\nMIDI_PLAY 60, 8\nPRINT \"played\"\n")
    os.remove(rendered)
    result = subprocess.run([cli, "--timeout", "20000", program], capture_output=True, env=env, timeout=60)
    with wave.open(rendered) as sound:
        counted = sound.getnframes() * sound.getsampwidth() * sound.getnchannels()
    data = os.path.getsize(rendered)
    # The header itself is a few dozen bytes.
    whole = result.returncode == 0 and counted > 0 and 0 < data - counted <= 128
    print(("ok   " if whole else "FAIL ") + f"a run without MIDI_OFF leaves a whole file ({counted} bytes counted, file of {data})")
    passed = loud + whole
    print(f"{passed} passed, {2 - passed} failed")
    sys.exit(0 if passed == 2 else 1)
