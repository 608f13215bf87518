#!/usr/bin/env python3
"""morvantex-language-server: driven by Neovim's own LSP client (headless), and
fed messages of bad shape by hand, which get the protocol's error answers."""
import json
import os
import subprocess
import sys
import tempfile

server, reference = sys.argv[1], sys.argv[2]
from checks import check, finish

HERE = os.path.dirname(os.path.abspath(__file__))
PROGRAM = """DIM COUNT
LABEL DONE
COUNT = 1
GOSUB DONE
FROB 3
PRINT LEFT$("ab", 1)
END
DONE:
COUNT = COUNT + 1
RETURN
SUB SHOW(A)
print A
END_SUB
"""

env = dict(os.environ, MORVANTEX_REFERENCE=reference)

for option in ("--help", "--version"):
    r = subprocess.run([server, option], capture_output=True, timeout=60)
    check(f"{option}", r.returncode == 0 and b"morvantex-language-server" in r.stdout, repr(r))

with tempfile.TemporaryDirectory() as work:
    program = os.path.join(work, "program.bas")
    with open(program, "w") as out:
        out.write(PROGRAM)
    results_path = os.path.join(work, "results.json")
    r = subprocess.run(
        ["nvim", "--headless", "--clean", "-n", "-c",
         "luafile " + os.path.join(HERE, "language_server_client.lua")],
        env=dict(env, MVX_SERVER=server, MVX_PROGRAM=program, MVX_OUT=results_path),
        capture_output=True, timeout=600, stdin=subprocess.DEVNULL)
    with open(results_path) as answers:
        results = json.load(answers)
    check("the client ran through", "failure" not in results, results.get("failure"))

    errors = [d for d in results.get("diagnostics", []) if d["severity"] == 1]
    check("diagnostics: the unknown statement, on its line",
          len(errors) == 1 and errors[0]["line"] == 4 and "(32)" in errors[0]["message"] and
          "FROB" in errors[0]["message"], results.get("diagnostics"))

    items = results["completion"]["result"]
    items = items.get("items", items) if isinstance(items, dict) else items
    labels = {item["label"] for item in items}
    check("completion: statements, functions, system variables, labels, variables",
          {"PRINT", "LEFT$", "TIME$", "DONE", "COUNT"} <= labels, sorted(labels)[:20])

    hover = results["hover"]["result"]
    check("hover: the reference entry of PRINT",
          hover is not None and "### PRINT" in hover["contents"]["value"], hover)

    signature = results["signature"]["result"]
    check("signature help: LEFT$ and its second parameter",
          signature is not None and signature["signatures"][0]["label"].startswith("LEFT$(") and
          signature["activeParameter"] == 1, signature)

    definition = results["definition"]["result"]
    check("definition of a label: its line",
          isinstance(definition, list) and len(definition) == 1 and
          definition[0]["range"]["start"]["line"] == 7, definition)

    references = results["references"]["result"]
    check("references of a variable: DIM, the stores and the reads",
          sorted((l["range"]["start"]["line"], l["range"]["start"]["character"])
                 for l in references) == [(0, 4), (2, 0), (8, 0), (8, 8)], references)

    symbols = results["symbols"]["result"]
    check("document symbols: the label and the SUB",
          [(s["name"], s["kind"]) for s in symbols] == [("DONE", 20), ("SHOW", 12)], symbols)

    edits = results["formatting"]["result"]
    check("formatting: the text indented as the editor does",
          len(edits) == 1 and edits[0]["newText"].endswith("SUB SHOW(A)\n  PRINT A\nEND_SUB\n"),
          edits)

    check("a position past the end: the protocol's error answer",
          results["past_end"]["error"] is not None and
          results["past_end"]["error"]["code"] == -32602, results["past_end"])
    check("diagnostics follow the edits", results.get("after_edit") == 0, results.get("after_edit"))


def frame(body):
    data = body if isinstance(body, bytes) else json.dumps(body).encode()
    return b"Content-Length: %d\r\n\r\n" % len(data) + data


def answers(stream):
    out = []
    while stream:
        head, _, rest = stream.partition(b"\r\n\r\n")
        length = int(head.split(b":")[1])
        out.append(json.loads(rest[:length]))
        stream = rest[length:]
    return out


uri = "file:///tmp/bad.bas"
messages = [
    {"jsonrpc": "2.0", "id": 1, "method": "textDocument/hover",
     "params": {"textDocument": {"uri": uri}, "position": {"line": 0, "character": 0}}},
    {"jsonrpc": "2.0", "id": 2, "method": "initialize", "params": {"capabilities": {}}},
    b"{ this is not json",
    {"jsonrpc": "2.0", "id": 3, "method": "no/such/method"},
    {"jsonrpc": "2.0", "method": "textDocument/didOpen",
     "params": {"textDocument": {"uri": uri, "languageId": "morvantex", "version": 1,
                                 "text": "PRINT 1\n"}}},
    {"jsonrpc": "2.0", "id": 4, "method": "textDocument/hover",
     "params": {"textDocument": {"uri": uri}, "position": {"line": 0, "character": 99}}},
    {"jsonrpc": "2.0", "id": 5, "method": "textDocument/hover", "params": {"textDocument": 7}},
    {"jsonrpc": "2.0", "id": 6, "method": "textDocument/hover",
     "params": {"textDocument": {"uri": "file:///never/opened.bas"},
                "position": {"line": 0, "character": 0}}},
    [1, 2, 3],
    {"jsonrpc": "2.0", "method": "textDocument/didOpen", "params": "nonsense"},
    {"jsonrpc": "2.0", "id": 7, "method": "shutdown"},
    {"jsonrpc": "2.0", "method": "exit"},
]
r = subprocess.run([server], input=b"".join(frame(m) for m in messages), capture_output=True,
                   timeout=120, env=env)
replies = answers(r.stdout)
by_id = {a.get("id"): a for a in replies if "id" in a}
codes = {key: by_id.get(key, {}).get("error", {}).get("code") for key in (1, 3, 4, 5, 6)}
check("before initialize, unknown method, past the end, bad params, unknown document: errors",
      codes == {1: -32002, 3: -32601, 4: -32602, 5: -32602, 6: -32602}, codes)
check("text that is not JSON: a parse error", any(
    a.get("id") is None and a.get("error", {}).get("code") == -32700 for a in replies), replies)
check("a message of no shape: invalid request", any(
    a.get("id") is None and a.get("error", {}).get("code") == -32600 for a in replies), replies)
check("shutdown answered, exit with 0 after it",
      "result" in by_id.get(7, {}) and r.returncode == 0, repr(r.returncode))

finish()
