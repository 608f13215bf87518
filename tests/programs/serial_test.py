#!/usr/bin/env python3
"""Serial ports over real pseudo-terminals: a round trip with ON_RECEIVE."""
import os
import select
import subprocess
import sys
import tempfile
import time

cli = sys.argv[1]
from checks import check, finish


def read_until(fd, wanted, seconds=10):
    data = b""
    while wanted not in data:
        ready, _, _ = select.select([fd], [], [], seconds)
        if not ready:
            break
        data += os.read(fd, 1024)
    return data


with tempfile.TemporaryDirectory() as work:
    master, slave = os.openpty()
    device = os.ttyname(slave)
    program = os.path.join(work, "serial.bas")
    with open(program, "w") as out:
        out.write('DIM DONE%\nLABEL GOT\nSERIAL 1\nSERIAL_PORT 1, 3\nSERIAL_BAUDRATE 1, 19200\nSERIAL_DATABITS 1, 8\n'
                  'SERIAL_PARITY 1, 0\nSERIAL_STOPBITS 1, 1\nON_RECEIVE 1, GOT\nSERIAL_OPEN 1\n'
                  'SERIAL_WRITE 1, "ping" + CHR$(13)\nWHILE DONE% = 0\n  PAUSE 20\nEND_WHILE\nEND\n'
                  'GOT:\nPRINT "got ";SERIAL_READ$(1)\nSERIAL_CLOSE 1\nDONE% = 1\nRETURN\n')
    env = dict(os.environ, MORVANTEX_COM3=device, QT_QPA_PLATFORM="offscreen")
    run = subprocess.Popen([cli, "--timeout", "15000", program], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                           env=env, cwd=work)
    sent = read_until(master, b"\r")
    check("the program's bytes reach the other end", sent == b"ping\r", sent)
    os.write(master, b"pong")
    out, err = run.communicate(timeout=30)
    check("ON_RECEIVE runs and SERIAL_READ$ returns the bytes", out.decode().strip() == "got pong",
          (out, err))

    # A device path is taken as it is; a missing port ends the run with its reason.
    with open(program, "w") as out:
        out.write('SERIAL 1\nSERIAL_PORT 1, "%s"\nSERIAL_OPEN 1\nSERIAL_WRITE 1, "direct"\n'
                  'PRINT SERIAL_PORT_EXISTS(3);" ";SERIAL_PORT_EXISTS(0);" ";'
                  'SERIAL_PORT_EXISTS(2.6);" ";SERIAL_PORT_EXISTS(0.4)\n' % device)
    result = subprocess.run([cli, "--timeout", "15000", program], capture_output=True, env=env, cwd=work,
                            timeout=30)
    check("a device path opens the port", read_until(master, b"direct", 5) == b"direct", result)
    check("SERIAL_PORT_EXISTS tells an openable port, its number read rounded",
          result.stdout.decode().strip() == "1 0 1 0", result)
    with open(program, "w") as out:
        out.write('SERIAL 1\nSERIAL_PORT 1, "/dev/no-such-port"\nSERIAL_OPEN 1\nPRINT "not reached"\n')
    result = subprocess.run([cli, "--timeout", "15000", program], capture_output=True, env=env, cwd=work,
                            timeout=30)
    check("a missing port ends the run with the device's message",
          b"not reached" not in result.stdout and b"/dev/no-such-port" in result.stderr, result)
    os.close(master)
    os.close(slave)

    # A program that ends its main flow with the port open still gets the
    # answer: the run waits for the port's events. The answer comes late on
    # purpose; passing never depends on it coming early.
    master, slave = os.openpty()
    device = os.ttyname(slave)
    with open(program, "w") as out:
        out.write('LABEL GOT\nSERIAL 1\nSERIAL_PORT 1, "%s"\nON_RECEIVE 1, GOT\nSERIAL_OPEN 1\n'
                  'SERIAL_WRITE 1, "ping"\nEND\nGOT:\nPRINT "got ";SERIAL_READ$(1)\n'
                  'SERIAL_CLOSE 1\nRETURN\n' % device)
    run = subprocess.Popen([cli, "--timeout", "30000", program], stdout=subprocess.PIPE,
                           stderr=subprocess.PIPE, env=env, cwd=work)
    sent = read_until(master, b"ping")
    time.sleep(0.5)
    os.write(master, b"pong")
    out, err = run.communicate(timeout=60)
    check("an open port keeps the run waiting for ON_RECEIVE after END",
          sent == b"ping" and out.decode().strip() == "got pong" and run.returncode == 0,
          (sent, out, err, run.returncode))
    os.close(master)
    os.close(slave)

    # DELETE lets go of the device at once: the partner sees the hang-up while
    # the program still runs.
    master, slave = os.openpty()
    device = os.ttyname(slave)
    go = os.path.join(work, "go")
    with open(program, "w") as out:
        out.write('SERIAL 1\nSERIAL_PORT 1, "%s"\nSERIAL_OPEN 1\nSERIAL_WRITE 1, "x"\nDELETE 1\n'
                  'WHILE FILE_EXISTS("go") = 0\n  PAUSE 20\nEND_WHILE\nPRINT "done"\n' % device)
    run = subprocess.Popen([cli, "--timeout", "30000", program], stdout=subprocess.PIPE,
                           stderr=subprocess.PIPE, env=env, cwd=work)
    # Our own end stays open until the program holds the device: only then does
    # a hang-up tell that the program let it go.
    data, hung_up = read_until(master, b"x"), False
    os.close(slave)
    while not hung_up:
        ready, _, _ = select.select([master], [], [], 15)
        if not ready:
            break
        try:
            chunk = os.read(master, 1024)
        except OSError:
            hung_up = True
            break
        if not chunk:
            hung_up = True
        data += chunk
    open(go, "w").close()
    out, err = run.communicate(timeout=60)
    check("DELETE of a SERIAL object closes its port", data == b"x" and hung_up, (data, out, err))
    check("the program runs on after the DELETE", out.decode().strip() == "done", (out, err))
    os.close(master)

finish()
