#!/usr/bin/env python3
"""morvantex-debug-adapter driven by a small Debug Adapter Protocol client:
launch, a breakpoint, a step, the stack, the variables (an array and a SUB's
parameter), evaluate, the program's output and the end of the run; requests
of bad shape get failed responses."""
import json
import os
import queue
import subprocess
import sys
import tempfile
import threading

adapter = sys.argv[1]
from checks import check, finish

# Generous: the machine is busy; answers come much sooner.
LIMIT = 120

PROGRAM = """DIM N, A(3)
N = 1
A(2) = 7
N = N + 1
SHOW(N)
PRINT "done"
TERMINATE
SUB SHOW(K)
PRINT "shown "; K
END_SUB
"""


class Client:
    def __init__(self, env):
        self.process = subprocess.Popen([adapter], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL, env=env)
        self.seq = 0
        self.messages = queue.Queue()
        self.events = []
        threading.Thread(target=self.read, daemon=True).start()

    def read(self):
        stream = self.process.stdout
        while True:
            header = b""
            while not header.endswith(b"\r\n\r\n"):
                byte = stream.read(1)
                if not byte:
                    self.messages.put(None)
                    return
                header += byte
            length = int(header.split(b":")[1].split(b"\r\n")[0])
            self.messages.put(json.loads(stream.read(length)))

    def send_raw(self, data):
        self.process.stdin.write(b"Content-Length: %d\r\n\r\n" % len(data) + data)
        self.process.stdin.flush()

    def request(self, command, arguments=None):
        self.seq += 1
        message = {"seq": self.seq, "type": "request", "command": command}
        if arguments is not None:
            message["arguments"] = arguments
        self.send_raw(json.dumps(message).encode())
        return self.wait(lambda m: m["type"] == "response" and m["request_seq"] == self.seq)

    def wait(self, wanted):
        while True:
            message = self.messages.get(timeout=LIMIT)
            if message is None:
                return None
            if wanted(message):
                return message
            if message["type"] == "event":
                self.events.append(message)

    def event(self, name):
        for index, message in enumerate(self.events):
            if message["event"] == name:
                return self.events.pop(index)
        return self.wait(lambda m: m["type"] == "event" and m["event"] == name)


for option in ("--help", "--version"):
    r = subprocess.run([adapter, option], capture_output=True, timeout=60)
    check(option, r.returncode == 0 and b"morvantex-debug-adapter" in r.stdout, repr(r))

with tempfile.TemporaryDirectory() as work:
    program = os.path.join(work, "debugged.bas")
    with open(program, "w") as out:
        out.write(PROGRAM)
    client = Client(dict(os.environ, QT_QPA_PLATFORM="offscreen"))
    answer = client.request("initialize", {"adapterID": "morvantex", "linesStartAt1": True})
    check("initialize: capabilities", answer["success"] and
          answer["body"]["supportsConfigurationDoneRequest"], answer)
    check("then the initialized event", client.event("initialized") is not None)
    check("an unknown command fails, the adapter goes on",
          client.request("frobnicate")["success"] is False)
    client.send_raw(b"{ not json")
    check("a launch without a program fails", client.request("launch", {})["success"] is False)
    answer = client.request("launch", {"program": program})
    check("launch", answer["success"], answer)
    answer = client.request("setBreakpoints", {"source": {"path": program},
                                               "breakpoints": [{"line": 4}]})
    check("a breakpoint, verified", answer["body"]["breakpoints"] == [{"verified": True, "line": 4}],
          answer)
    client.request("configurationDone")
    stopped = client.event("stopped")
    check("stopped at the breakpoint", stopped["body"]["reason"] == "breakpoint", stopped)
    frames = client.request("stackTrace", {"threadId": 1})["body"]["stackFrames"]
    check("the stack: line 4 of the program", frames[0]["line"] == 4 and
          frames[0]["source"]["path"] == program, frames)
    scopes = client.request("scopes", {"frameId": 0})["body"]["scopes"]
    names = {s["name"]: s["variablesReference"] for s in scopes}
    variables = client.request("variables", {"variablesReference": names["Program"]})["body"]["variables"]
    values = {v["name"]: v for v in variables}
    check("the variables: N is 1 before the line runs", values["N"]["value"] == "1", variables)
    elements = client.request("variables", {"variablesReference": values["A"]["variablesReference"]})
    check("an array opens to its elements",
          {"name": "A(2)", "value": "7", "variablesReference": 0} in elements["body"]["variables"],
          elements)
    check("SUB parameters have their scope", "SUB SHOW" in names, names)
    client.request("next", {"threadId": 1})
    stopped = client.event("stopped")
    check("a step stops at the next line", stopped["body"]["reason"] == "step", stopped)
    answer = client.request("evaluate", {"expression": "n", "frameId": 0})
    check("evaluate a variable", answer["success"] and answer["body"]["result"] == "2", answer)
    answer = client.request("evaluate", {"expression": "A(2)", "frameId": 0})
    check("evaluate an element", answer["success"] and answer["body"]["result"] == "7", answer)
    check("evaluate something else: a failed response",
          client.request("evaluate", {"expression": "N + 1"})["success"] is False)
    client.request("stepIn", {"threadId": 1})
    client.event("stopped")
    frames = client.request("stackTrace", {"threadId": 1})["body"]["stackFrames"]
    check("stepping into the SUB: its call is on the stack",
          len(frames) == 2 and frames[0]["line"] == 9 and frames[1]["line"] == 5, frames)
    client.request("continue", {"threadId": 1})
    output = ""
    while True:
        event = client.wait(lambda m: m["type"] == "event" and m["event"] in ("output", "terminated"))
        if event is None or event["event"] == "terminated":
            break
        if event["body"].get("category") == "stdout":
            output += event["body"]["output"]
    check("the program's output as output events", "shown 2\n" in output and "done\n" in output,
          output)
    check("the run ends: terminated", event is not None and event["event"] == "terminated", event)
    answer = client.request("disconnect", {})
    check("disconnect", answer is not None and answer["success"])
    check("the adapter ends", client.process.wait(timeout=LIMIT) == 0)

finish()
