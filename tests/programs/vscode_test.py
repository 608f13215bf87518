#!/usr/bin/env python3
"""The VS Code extension: packed into a .vsix by scripts/package-vscode.sh
(with @vscode/vsce from npm) and its contents checked, and its TextMate
grammar tokenising a program with vscode-textmate, the library VS Code uses.
Skipped (77) where npm or its registry cannot be reached."""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import zipfile

build_dir, source_dir = sys.argv[1], sys.argv[2]
from checks import check, finish

HERE = os.path.dirname(os.path.abspath(__file__))
if shutil.which("npm") is None:
    print("npm is not installed: skipped")
    sys.exit(77)

with tempfile.TemporaryDirectory() as work:
    vsix = os.path.join(work, "morvantex.vsix")
    r = subprocess.run([os.path.join(source_dir, "scripts", "package-vscode.sh"), build_dir, vsix],
                       capture_output=True, text=True, timeout=900)
    if r.returncode != 0 and ("ENOTFOUND" in r.stderr or "EAI_AGAIN" in r.stderr):
        print("the npm registry cannot be reached: skipped")
        sys.exit(77)
    check("the .vsix is made", r.returncode == 0 and os.path.exists(vsix), r.stderr[-2000:])
    names = set(zipfile.ZipFile(vsix).namelist()) if os.path.exists(vsix) else set()
    check("it holds the manifest, the client, the grammar and the client library",
          {"extension.vsixmanifest", "extension/package.json", "extension/extension.js",
           "extension/syntaxes/morvantex.tmLanguage.json", "extension/language-configuration.json",
           "extension/node_modules/vscode-languageclient/package.json"} <= names,
          sorted(n for n in names if "node_modules" not in n))
    if names:
        manifest = json.loads(zipfile.ZipFile(vsix).read("extension/package.json"))
        check("it starts the language server and the debug adapter",
              manifest["main"] == "./extension.js" and
              manifest["contributes"]["debuggers"][0]["type"] == "morvantex" and
              b"morvantex-language-server" in zipfile.ZipFile(vsix).read("extension/extension.js"))

    tools = os.path.join(work, "tools")
    os.mkdir(tools)
    r = subprocess.run(["npm", "install", "--no-audit", "--no-fund", "--loglevel=error",
                        "vscode-textmate@9.2.0", "vscode-oniguruma@1.7.0"],
                       cwd=tools, capture_output=True, text=True, timeout=600)
    check("vscode-textmate installed", r.returncode == 0, r.stderr[-2000:])
    program = os.path.join(work, "sample.bas")
    with open(program, "w") as out:
        out.write("' a note\nPRINTER = left$(\"for\", 1) : rem done\nDONE:\n")
    r = subprocess.run(["node", os.path.join(HERE, "vscode_tokenise.js"),
                        os.path.join(build_dir, "editors", "vscode", "syntaxes",
                                     "morvantex.tmLanguage.json"), program],
                       capture_output=True, text=True, timeout=120,
                       env=dict(os.environ, NODE_PATH=os.path.join(tools, "node_modules")))
    lines = [json.loads(line) for line in r.stdout.splitlines()] if r.returncode == 0 else []

    def scope_of(line, text):
        for piece, scopes in lines[line] if line < len(lines) else []:
            if piece.strip() == text.strip():
                return scopes[-1]
        return None

    found = {"note": scope_of(0, "' a note"), "variable": scope_of(1, "PRINTER = "),
             "function": scope_of(1, "left$"), "string": scope_of(1, '"for"'),
             "comment": scope_of(1, ": rem done") or scope_of(1, "rem done"),
             "label": scope_of(2, "DONE:")}
    check("vscode-textmate colours the program as the editor does",
          found == {"note": "comment.line.morvantex", "variable": "source.morvantex",
                    "function": "keyword.other.morvantex",
                    "string": "string.quoted.double.morvantex",
                    "comment": "comment.line.morvantex", "label": "entity.name.label.morvantex"},
          (found, r.stderr[-1000:], lines))

finish()
