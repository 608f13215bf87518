#!/usr/bin/env python3
"""Checks that the folders of src/ keep their layers.

The layers, lowest first, and what each may include besides itself:

    core                src/core/            (nothing: it is the bottom)
    desktop             src/desktop/         core
    platform/terminal   src/platform/terminal/  core
    platform/language   src/platform/language/  core
    platform/qt         src/platform/qt/     core, desktop

So the core never includes the desktop or a front end, the desktop never
includes a front end, and the two front ends do not include each other
(the terminal loads the windowed half as a module instead). The core and
the terminal front end include no Qt header either. An include is read as
the compiler finds it: from the layer roots (src/core, src/desktop) and
from src/ (src/platform/...). Exits 1 and names every offending line.
"""

from __future__ import annotations

import pathlib
import re
import sys

SRC = pathlib.Path(__file__).resolve().parent.parent / "src"

LAYERS = {
    "core": SRC / "core",
    "desktop": SRC / "desktop",
    "platform/terminal": SRC / "platform" / "terminal",
    "platform/language": SRC / "platform" / "language",
    "platform/qt": SRC / "platform" / "qt",
}
ALLOWED = {
    "core": {"core"},
    "desktop": {"core", "desktop"},
    "platform/terminal": {"core", "platform/terminal"},
    "platform/language": {"core", "platform/language"},
    "platform/qt": {"core", "desktop", "platform/qt"},
}
QT_FREE = {"core", "platform/terminal", "platform/language"}
# Known crossings, each to go. No new entry.
EXCEPTIONS: set[tuple[str, str]] = set()
ROOTS = [SRC / "core", SRC / "desktop", SRC]
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
QT_HEADER = re.compile(r"^(Q[A-Za-z0-9_]*|Qt[A-Za-z0-9_]*/.*|Qsci/.*)$")


def layer_of(path: pathlib.Path) -> str | None:
    for name, root in LAYERS.items():
        if root in path.parents:
            return name
    return None


def resolve(name: str) -> pathlib.Path | None:
    for root in ROOTS:
        candidate = root / name
        if candidate.is_file():
            return candidate
    return None


def main() -> int:
    problems = []
    for path in sorted(SRC.rglob("*")):
        if path.suffix not in (".cpp", ".h"):
            continue
        layer = layer_of(path)
        if layer is None:
            problems.append(f"{path.relative_to(SRC)}: in no layer")
            continue
        text = path.read_text(encoding="utf-8")
        for match in INCLUDE.finditer(text):
            bracket, name = match.groups()
            line = text.count("\n", 0, match.start()) + 1
            where = f"{path.relative_to(SRC)}:{line}"
            if bracket == "<":
                if layer in QT_FREE and QT_HEADER.match(name):
                    problems.append(f"{where}: {layer} includes the Qt header <{name}>")
                continue
            target = resolve(name)
            if target is None:
                continue
            target_layer = layer_of(target)
            if (str(path.relative_to(SRC)), name) in EXCEPTIONS:
                continue
            if target_layer not in ALLOWED[layer]:
                problems.append(f'{where}: {layer} includes "{name}" of {target_layer}')
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
