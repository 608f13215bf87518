#!/usr/bin/env python3
"""The grammars of other editors made by the build: Vim colours a program in
Neovim (headless), the TextMate grammar's patterns and the GtkSourceView file
read as their editors read them, and bash completes the options."""
import json
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

editors, completion = sys.argv[1], sys.argv[2]
from checks import check, finish

PROGRAM = """' a note
PRINTER = LEFT$("for", 1)
FOR K = 1 TO 3 : REM counted
FINISHED:
"""

with tempfile.TemporaryDirectory() as work:
    program = os.path.join(work, "colours.bas")
    with open(program, "w") as out:
        out.write(PROGRAM)
    answer = os.path.join(work, "groups.json")
    # line, column (from 1) -> the syntax group Vim gives
    places = {"comment": (1, 3), "variable": (2, 1), "function": (2, 11), "string": (2, 18),
              "statement": (3, 1), "to": (3, 11), "rem": (3, 18), "label": (4, 1)}
    probe = ("let g:groups = {} | " + " | ".join(
        f"let g:groups['{name}'] = synIDattr(synID({line}, {column}, 1), 'name')"
        for name, (line, column) in places.items()) +
        f" | call writefile([json_encode(g:groups)], '{answer}') | qa!")
    r = subprocess.run(["nvim", "--headless", "--clean", "--cmd",
                        "set rtp^=" + os.path.join(editors, "vim"), "-c", "filetype on",
                        "-c", "syntax on", "-c", "edit " + program, "-c", probe],
                       capture_output=True, timeout=300, stdin=subprocess.DEVNULL)
    with open(answer) as got:
        groups = json.load(got)
    check("Vim: the file type is found and the program coloured as the editor colours it",
          groups == {"comment": "morvantexComment", "variable": "",
                     "function": "morvantexKeyword", "string": "morvantexString",
                     "statement": "morvantexKeyword", "to": "morvantexKeyword",
                     "rem": "morvantexComment", "label": "morvantexLabel"}, groups)

with open(os.path.join(editors, "vscode", "syntaxes", "morvantex.tmLanguage.json")) as grammar:
    patterns = {p["name"].split(".")[0]: p["match"] for p in json.load(grammar)["patterns"]}
keyword = re.compile(patterns["keyword"].replace("(?i)", ""), re.I)
check("TextMate: the words are found whole, in any case",
      [m.group(0) for m in keyword.finditer('PRINTER = left$("x", 1) : print TIME$ : 2d_line')] ==
      ["left$", "print", "TIME$", "2d_line"])
comment = re.compile(patterns["comment"].replace("(?i)", ""), re.I)
check("TextMate: comments start a line or follow a colon",
      comment.search("PRINT 1 : ' note") is not None and comment.search("  rem x") is not None
      and comment.search('PRINT "it\'s"') is None)
with open(os.path.join(editors, "vscode", "package.json")) as manifest:
    package = json.load(manifest)
check("VS Code: the extension's files are there",
      all(os.path.exists(os.path.join(editors, "vscode", path)) for path in
          [package["contributes"]["grammars"][0]["path"],
           package["contributes"]["languages"][0]["configuration"]]))

language = ElementTree.parse(os.path.join(editors, "gtksourceview", "morvantex.lang")).getroot()
words = [k.text for k in language.iter("keyword")]
with open(os.path.join(editors, "vim", "syntax", "morvantex.vim")) as vim:
    vim_words = sum((line.split()[3:] for line in vim if line.startswith("syn keyword")), [])
check("GtkSourceView: the same words as Vim, $ escaped",
      len(words) == len(vim_words) > 500 and "LEFT\\$" in words and "LEFT$" in vim_words)

def complete(*words):
    script = (f"source {completion}; COMP_WORDS=({' '.join(words)}); "
              f"COMP_CWORD={len(words) - 1}; _morvantex_options {words[0]}; "
              "printf '%s\\n' \"${COMPREPLY[@]}\"")
    return subprocess.run(["bash", "-c", script], capture_output=True, text=True,
                          timeout=60).stdout.split()

check("bash completes the options", complete("morvantex-cli", "--check") ==
      ["--check", "--check-format"], complete("morvantex-cli", "--check"))
check("bash completes warning codes after --allow",
      complete("morvantex-cli", "--allow", "unused") == ["unused-label", "unused-sub"])

finish()
