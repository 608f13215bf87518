#!/usr/bin/env python3
"""A window's place is its frame's, under a real window manager: LEFT and TOP
given before the window manager has framed a form (just made, or hidden),
in either order, and after, place the frame, and LEFT() and TOP() read it
back."""
import os
import subprocess
import sys
import tempfile

cli = os.path.abspath(sys.argv[1])
from checks import check, finish

# The window manager first, ready before the program's windows come.
SESSION = r'''
openbox --sm-disable >/dev/null 2>&1 &
manager=$!
tries=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
  tries=$((tries + 1))
  if [ "$tries" -gt 1200 ]; then echo "no window manager" >&2; kill "$manager"; exit 3; fi
  sleep 0.1
done
"$@"
status=$?
kill "$manager"
exit "$status"
'''

PROGRAM = r'''DIM K
' Placed as soon as it is made (shown, not framed yet), then one made hidden.
FORM 2
LEFT 2, 100
TOP 2, 120
CREATE_HIDE
FORM 3
TOP 3, 140
LEFT 3, 160
SHOW 3
' Until the window manager has put its frames around them.
WHILE (WIDTH(2) = WIDTH_CLIENT(2) OR WIDTH(3) = WIDTH_CLIENT(3)) AND K < 1200
  WAIT 50
  K = K + 1
END_WHILE
PRINT LEFT(2); " "; TOP(2)
PRINT LEFT(3); " "; TOP(3)
IF WIDTH(2) > WIDTH_CLIENT(2)
  PRINT "framed"
END_IF
LEFT 3, 200
TOP 3, 220
K = 0
WHILE (LEFT(3) <> 200 OR TOP(3) <> 220) AND K < 1200
  WAIT 50
  K = K + 1
END_WHILE
PRINT LEFT(3); " "; TOP(3)
TERMINATE
'''

with tempfile.TemporaryDirectory() as work:
    program = os.path.join(work, "frames.bas")
    with open(program, "w") as out:
        out.write(PROGRAM)
    env = dict(os.environ, QT_QPA_PLATFORM="xcb")
    run = subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1024x768x24", "sh", "-c", SESSION, "frames",
                          cli, "--gui", program], capture_output=True, text=True, env=env, timeout=600)
    lines = run.stdout.splitlines()
    check("the window manager framed the forms", run.returncode == 0 and lines[2:3] == ["framed"],
          (run.returncode, run.stdout, run.stderr[-2000:]))
    check("LEFT then TOP of a form just made place the frame", lines[0:1] == ["100 120"], run.stdout)
    check("TOP then LEFT of a hidden form place the frame", lines[1:2] == ["160 140"], run.stdout)
    check("LEFT and TOP of a shown form place the frame", lines[3:4] == ["200 220"], run.stdout)
finish()
