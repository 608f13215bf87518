#!/usr/bin/env python3
"""The debugger's frames on the link, as the editor sends and reads them."""
import os
import socket
import struct
import subprocess
import sys
import tempfile
import time

bin_dir = sys.argv[1]
gui = os.path.join(bin_dir, "morvantex")
from checks import check, finish

START, BREAKPOINTS, CONTINUE, PAUSE, STEP_INTO, STEP_OVER = 700, 701, 702, 703, 704, 705
PROGRAM, PAUSED, VARIABLES, STACK, RUNNING = 40, 710, 711, 712, 713
# Limits for a busy machine: the answers come much sooner.
LIMIT = 60


def frame(kind, payload=b""):
    return struct.pack("<iI", kind, len(payload)) + payload


class Link:
    def __init__(self, path):
        end = time.time() + LIMIT
        while not os.path.exists(path) and time.time() < end:
            time.sleep(0.05)
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.connect(path)
        self.sock.settimeout(LIMIT)
        self.buffer = b""

    def send(self, kind, payload=b""):
        self.sock.sendall(frame(kind, payload))

    def read(self):
        """The next frame (kind, text); None when the link closed."""
        while len(self.buffer) < 8 or len(self.buffer) < 8 + struct.unpack("<iI", self.buffer[:8])[1]:
            try:
                more = self.sock.recv(65536)
            except (socket.timeout, ConnectionResetError):
                return None
            if not more:
                return None
            self.buffer += more
        kind, length = struct.unpack("<iI", self.buffer[:8])
        payload = self.buffer[8:8 + length]
        self.buffer = self.buffer[8 + length:]
        return kind, payload.decode("utf-8")

    def stop(self):
        """Reads up to the next stop: (line, reason, variables, stack)."""
        variables = stack = None
        while True:
            got = self.read()
            if got is None:
                return None
            kind, text = got
            if kind == VARIABLES:
                variables = text
            elif kind == STACK:
                stack = text
            elif kind == PAUSED:
                line, reason = text.split("\t")
                return int(line), reason, variables, stack


with tempfile.TemporaryDirectory() as work:
    links = os.path.join(work, "links")
    os.mkdir(links, 0o700)
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=links)

    def path(name):
        return os.path.join(work, name)

    def write(name, text):
        with open(path(name), "w") as out:
            out.write(text)
        return path(name)

    def socket_of(process):
        return os.path.join(links, "morvantex", "runtime-" + str(process.pid))

    # A session opened before the program: a stop before the first statement,
    # a breakpoint, a step, and the variables at each stop.
    runtime = subprocess.Popen([gui], cwd=work, env=env, stderr=subprocess.DEVNULL)
    link = Link(socket_of(runtime))
    link.send(START, b"step")
    link.send(BREAKPOINTS, b"3")
    link.send(PROGRAM, b"DIM N\nN = 1\nN = N + 1\n"
                       b"FILE_OPEN_WRITE 1, \"done.txt\" : FILE_WRITE 1, STR$(N) : FILE_CLOSE 1\nTERMINATE\n")
    first = link.stop()
    check("a session started in steps stops before the first statement",
          first is not None and first[:2] == (1, "step"), first)
    link.send(CONTINUE)
    at_breakpoint = link.stop()
    check("continue runs to the breakpoint", at_breakpoint is not None and at_breakpoint[:2] == (3, "breakpoint"),
          at_breakpoint)
    check("the variables come with the stop",
          at_breakpoint is not None and "scalar\t\tN\treal\t1\n" in at_breakpoint[2], at_breakpoint)
    link.send(STEP_OVER)
    stepped = link.stop()
    check("a step stops at the next statement with the new value",
          stepped is not None and stepped[:2] == (4, "step") and "\tN\treal\t2\n" in stepped[2], stepped)
    link.send(CONTINUE)
    runtime.wait(timeout=LIMIT)
    check("the program runs to its end", os.path.exists(path("done.txt")))

    # A pause reaches a loop that lets no event run.
    runtime = subprocess.Popen([gui], cwd=work, env=env, stderr=subprocess.DEVNULL)
    link = Link(socket_of(runtime))
    link.send(START)
    link.send(BREAKPOINTS)
    link.send(PROGRAM, b"LABEL TOP\nDIM I\nFILE_OPEN_WRITE 1, \"loop.txt\" : FILE_CLOSE 1\nTOP:\nI = I + 1\nGOTO TOP\n")
    end = time.time() + LIMIT
    while not os.path.exists(path("loop.txt")) and time.time() < end:
        time.sleep(0.05)
    link.send(PAUSE)
    paused = link.stop()
    check("a pause stops a running loop", paused is not None and paused[0] in (5, 6) and paused[1] == "pause",
          paused)
    counted = [line for line in (paused[2] if paused else "").splitlines() if line.startswith("scalar\t\tI\t")]
    check("the loop's counter shows", len(counted) == 1 and float(counted[0].split("\t")[4]) > 0, counted)
    link.send(STEP_INTO)
    check("a step goes on from there", (link.stop() or (0,))[0] in (5, 6))
    runtime.kill()
    runtime.wait(timeout=LIMIT)

    # A stand-alone run takes no session: the same frames change nothing.
    alone = write("alone.bas", "DIM I\nFOR I = 1 TO 30\nPAUSE 100\nNEXT I\n"
                               "FILE_OPEN_WRITE 1, \"alone.txt\" : FILE_WRITE 1, \"ok\" : FILE_CLOSE 1\nTERMINATE\n")
    runtime = subprocess.Popen([gui, alone], cwd=work, env=env, stderr=subprocess.DEVNULL)
    link = Link(socket_of(runtime))
    link.send(START, b"step")
    link.send(PAUSE)
    runtime.wait(timeout=LIMIT)
    check("a stand-alone run goes on as if no session had been asked", os.path.exists(path("alone.txt")))
    check("and sends nothing back", link.read() is None)

finish()
