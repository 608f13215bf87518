#!/usr/bin/env python3
"""The editor link, user events and stand-alone executables."""
import os
import socket
import struct
import subprocess
import sys
import tempfile
import time

bin_dir = sys.argv[1]
gui, cli, send, pack, editor_app = (os.path.join(bin_dir, name) for name in
                                    ("morvantex", "morvantex-cli", "morvantex-send", "morvantex-pack",
                                     "morvantex-editor"))
# A link folder of this test's own (made closed to others): tests that run
# at the same time listen in the editor's place too.
os.environ["XDG_RUNTIME_DIR"] = tempfile.mkdtemp()
env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
from checks import check, finish


def wait_for(predicate, seconds=10):
    end = time.time() + seconds
    while time.time() < end:
        if predicate():
            return True
        time.sleep(0.05)
    return False


with tempfile.TemporaryDirectory() as work:
    def path(name):
        return os.path.join(work, name)

    def write(name, text):
        with open(path(name), "w") as out:
            out.write(text)
        return path(name)

    # A run-time in editor mode takes programs tagged 40 only, one run at a time.
    editor = subprocess.Popen([send, "--listen", "--count", "1"], stdout=subprocess.PIPE, text=True, env=env)
    editor.stdout.readline()  # "listening"
    runtime = subprocess.Popen([gui], cwd=work, env=env, stderr=subprocess.DEVNULL)
    ident = str(runtime.pid)
    link = (os.path.join(os.environ["XDG_RUNTIME_DIR"], "morvantex") if os.environ.get("XDG_RUNTIME_DIR")
            else f"/tmp/morvantex-{os.getuid()}")
    wait_for(lambda: os.path.exists(os.path.join(link, "runtime-" + ident)))
    wrong = write("wrong.bas", 'FILE_OPEN_WRITE 1, "wrong.txt"\nFILE_CLOSE 1\n')
    subprocess.run([send, "--program", wrong, "--tag", "41", ident], env=env)
    first = write("first.bas", 'FILE_OPEN_WRITE 1, "first.txt"\nFILE_CLOSE 1\nPAUSE 1500\nPRINT 1\nGOTO\n')
    subprocess.run([send, "--program", first, ident], env=env)
    wait_for(lambda: os.path.exists(path("first.txt")))
    second = write("second.bas", 'FILE_OPEN_WRITE 1, "second.txt"\nFILE_CLOSE 1\n')
    subprocess.run([send, "--program", second, ident], env=env)
    line = editor.stdout.readline().strip()
    runtime.wait(timeout=20)
    editor.wait(timeout=5)
    check("a program tagged 40 runs and its error reaches the editor", line == "5/(32) Illegal instruction", line)
    check("a block tagged 41 is ignored", not os.path.exists(path("wrong.txt")))
    check("a second block during a run is ignored", not os.path.exists(path("second.txt")))
    check("the run-time ends after the error", runtime.returncode is not None)

    # A user event reaches the ON_USER_EVENT handler with its two values.
    program = write("user.bas", 'DIM DONE%\nLABEL H\nON_USER_EVENT H\n'
                                'FILE_OPEN_WRITE 1, "id.txt" : FILE_WRITE 1, STR$(HANDLE_APPLICATION) : FILE_CLOSE 1\n'
                                'WHILE DONE% = 0\nPAUSE 20\nEND_WHILE\nEND\n'
                                'H:\nPRINT USER_EVENT_WPARAM;" ";USER_EVENT_LPARAM\nDONE% = 1\nRETURN\n')
    running = subprocess.Popen([cli, "--timeout", "15000", program], cwd=work, stdout=subprocess.PIPE, text=True,
                               env=env)
    wait_for(lambda: os.path.exists(path("id.txt")) and open(path("id.txt")).read())
    ident = open(path("id.txt")).read().strip()
    subprocess.run([send, "--event", "5", "-7", ident], env=env)
    out, _ = running.communicate(timeout=20)
    check("a user event runs the handler with wParam and lParam", out.strip() == "5 -7", out)

    # A stand-alone executable runs its program, whatever arguments it is given.
    packed_source = write("packed.bas", 'FILE_OPEN_WRITE 1, "packed.txt"\nFILE_WRITE 1, STR$(PARAM_NUMBER)\n'
                                        'FILE_CLOSE 1\nTERMINATE\n')
    result = subprocess.run([pack, packed_source, "-o", path("app")], capture_output=True, text=True)
    check("morvantex-pack writes the executable", result.returncode == 0 and os.access(path("app"), os.X_OK),
          result.stderr)
    subprocess.run([path("app")], cwd=work, env=env, timeout=20, capture_output=True)
    check("the packed program runs by itself",
          os.path.exists(path("packed.txt")) and open(path("packed.txt")).read() == "0")
    other = write("other.bas", 'FILE_OPEN_WRITE 1, "other.txt"\nFILE_CLOSE 1\nTERMINATE\n')
    subprocess.run([path("app"), other], cwd=work, env=env, timeout=20, capture_output=True)
    check("with one argument it runs its own program, the argument its own",
          not os.path.exists(path("other.txt")) and open(path("packed.txt")).read() == "1")
    result = subprocess.run([pack, path("missing.bas"), "-o", path("none")], capture_output=True, text=True)
    check("packing a missing program fails clearly", result.returncode == 2 and "missing.bas" in result.stderr,
          result.stderr)
    source_before = open(packed_source, "rb").read()
    for target in (packed_source, os.path.join(work, ".", "packed.bas")):
        result = subprocess.run([pack, packed_source, "-o", target], capture_output=True, text=True)
        check("packing over the program itself is refused and leaves it as it was",
              result.returncode == 2 and "program itself" in result.stderr and
              open(packed_source, "rb").read() == source_before, result.stderr)

    # Unfinished frames are held up to a total for all connections: past it a
    # connection is dropped, and one left unfinished is dropped after a while.
    runtime = subprocess.Popen([gui], cwd=work, env=env, stderr=subprocess.DEVNULL)
    address = os.path.join(link, "runtime-" + str(runtime.pid))
    wait_for(lambda: os.path.exists(address))
    mib = 1024 * 1024

    def connected():
        sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        sock.connect(address)
        return sock

    def closed_by_peer(sock, seconds):
        sock.settimeout(seconds)
        try:
            return sock.recv(1) == b""
        except ConnectionResetError:
            return True
        except socket.timeout:
            return False

    stalled = connected()
    stalled.sendall(struct.pack("<ii", 40, 60 * mib) + b"x" * (60 * mib - 1))
    greedy = connected()
    try:
        greedy.sendall(struct.pack("<ii", 40, 60 * mib) + b"y" * (40 * mib))
    except (BrokenPipeError, ConnectionResetError):
        pass
    check("a connection past the total is dropped", closed_by_peer(greedy, 60))
    alive = connected()
    text = b'FILE_OPEN_WRITE 1, "alive.txt"\r\nFILE_CLOSE 1\r\n'
    alive.sendall(struct.pack("<ii", 40, len(text)) + text)
    check("the run-time still takes programs", wait_for(lambda: os.path.exists(path("alive.txt")), 60))
    check("a connection stalled inside a frame is dropped", closed_by_peer(stalled, 120))
    for sock in (stalled, greedy, alive):
        sock.close()
    runtime.kill()
    runtime.wait(timeout=20)

    # The editor runs its program in a run-time of its own and reports the error's line.
    faulty = write("faulty.bas", 'PRINT "hi"\nFOO BAR\n')
    editor = subprocess.Popen([editor_app, faulty, "--run"], cwd=work, stdout=subprocess.PIPE, text=True, env=env,
                              stderr=subprocess.DEVNULL)
    try:
        line = editor.stdout.readline().strip()
    finally:
        editor.kill()
        editor.wait(timeout=5)
    check("the editor marks the faulty line of its run", line == "Line 2: (32) Illegal instruction", line)
    for exe in (send, pack, editor_app):
        result = subprocess.run([exe, "--version"], capture_output=True, text=True, env=env)
        check(os.path.basename(exe) + " --version", result.returncode == 0 and "0.9.28i12" in result.stdout,
              result)

finish()
