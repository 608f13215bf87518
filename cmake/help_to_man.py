#!/usr/bin/env python3
"""Writes a short manual page from an executable's --help text, for the
commands that have no written page: help_to_man.py EXECUTABLE NAME VERSION OUT"""
import subprocess
import sys

executable, name, version, out = sys.argv[1:5]
help_text = subprocess.run([executable, "--help"], capture_output=True, text=True,
                           timeout=60).stdout


def escape(line):
    line = line.replace("\\", "\\e").replace("-", "\\-")
    return "\\&" + line if line.startswith((".", "'")) else line


SUMMARIES = {
    "morvantex": "run a MORVANTEX program in its window",
    "morvantex-cli": "run a MORVANTEX program without a visible desktop",
    "morvantex-editor": "edit and run MORVANTEX programs",
    "morvantex-pack": "make a stand-alone program or a bundle that travels",
    "morvantex-send": "send a program or a user event to a running MORVANTEX run-time",
}
lines = help_text.rstrip("\n").split("\n")
usage, body = [name], lines
if lines and lines[0].startswith("Usage: "):
    usage, body = [lines[0][len("Usage: "):]], lines[1:]
elif lines and lines[0] == "Usage:":
    end = lines.index("") if "" in lines else len(lines)
    usage, body = [line.strip() for line in lines[1:end]], lines[end:]
summary = SUMMARIES.get(name, name)
page = [
    f'.TH {name.upper()} 1 "" "MORVANTEX {version}" "User Commands"',
    ".SH NAME",
    f"{escape(name)} \\- {escape(summary.rstrip('.'))}",
    ".SH SYNOPSIS",
    ".nf",
    *[escape(line) for line in usage],
    ".fi",
    ".SH DESCRIPTION",
    ".nf",
    *[escape(line) for line in body],
    ".fi",
    ".SH SEE ALSO",
    ", ".join(f"\\fB{escape(other)}\\fR(1)" for other in
              ("morvantex", "morvantex-cli", "morvantex-editor", "morvantex-pack",
               "morvantex-send") if other != name),
]
with open(out, "w", encoding="utf-8") as file:
    file.write("\n".join(page) + "\n")
