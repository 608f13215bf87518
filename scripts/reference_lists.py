#!/usr/bin/env python3
"""The language's lists, read from the code's own tables.

Statements come from the keyword table, functions from their table
and the function families, system variables from their definition table,
errors from the catalogue and object kinds from their enumeration. The
reference test compares docs/reference/ with these lists; `--skeleton DIR`
writes a first draft of the pages (an entry per item with what the code
itself says: parameter count, the comment of the handler, the errors it
reports), to be completed by hand.
"""

from __future__ import annotations

import argparse
import collections
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
SRC = ROOT / "src"


def _sources() -> list[pathlib.Path]:
    """Every source file, in the order of their include paths (layer left out)."""
    def include_path(path: pathlib.Path) -> str:
        return re.sub(r"^(core|desktop)/", "", str(path.relative_to(SRC)))
    return sorted(SRC.rglob("*.cpp"), key=include_path)


def _read(path: str) -> str:
    """A source file by its include path: the core's or the desktop's."""
    for layer in ("core", "desktop"):
        if (SRC / layer / path).exists():
            return (SRC / layer / path).read_text(encoding="utf-8")
    raise FileNotFoundError(path)


# --- statements -----------------------------------------------------------

PARAMETER_COUNTS = {
    "None_Exact": 0,
    "None_With_Text": 0,
    "Upper": 1,
    "One": 1,
    "Two": 2,
    "Three": 3,
    "Four": 4,
    "Five": 5,
    "Six": 6,
    "For": 4,
}


def keywords() -> "collections.OrderedDict[str, list[str]]":
    """Every statement keyword with the parameter groups it is listed under."""
    text = _read("interpreter/KeywordTable.cpp")
    table = text[text.index("kKeywordTable[]") : text.index("kAliases[]")]
    found: collections.OrderedDict[str, list[str]] = collections.OrderedDict()
    for name, group in re.findall(r'\{"([^"]+)", Parameter_Group::(\w+)\}', table):
        found.setdefault(name, []).append(group)
    for name, _target in aliases():
        found.setdefault(name, [])
    # Words that the recogniser knows without the table: comments, SUB, GOTO-like
    # forms are in the table; these two are recognised apart.
    return found


def aliases() -> list[tuple[str, str]]:
    text = _read("interpreter/KeywordTable.cpp")
    return re.findall(r'\{"([A-Z_]+)", "([A-Z_]+)"\}', text[text.index("kAliases[]") :])


# Test keywords that exist only to exercise the library mechanism.
TEST_ONLY = re.compile(r"^(TEST[IRS]+|FTEST[IR]+\$)$")


# --- functions ------------------------------------------------------------


def _function_rows() -> list[tuple[str, str, str]]:
    """(identifier, name, class) of each row of the list of built-in functions."""
    text = _read("values/FunctionList.h")
    return re.findall(r'^FUNCTION\((\w+), "([^"]+)", \'([FW])\',', text, re.M)


def function_ids() -> dict[str, str]:
    """The code's identifier of each built-in function (Function_Id) with its name."""
    return {i: n for i, n, _k in _function_rows()}


def function_lists() -> tuple[list[str], list[str]]:
    """The F list (number results, also from objects) and the W list."""
    rows = _function_rows()
    return [n for _i, n, k in rows if k == "F"], [n for _i, n, k in rows if k == "W"]


def function_families() -> "collections.OrderedDict[str, list[tuple[str, str, str]]]":
    """name -> [(rule, family name, source file)] from every Register_Function_Family."""
    result: collections.OrderedDict[str, list[tuple[str, str, str]]] = collections.OrderedDict()
    ids = function_ids()
    for path in _sources():
        text = path.read_text(encoding="utf-8")
        if "Register_Function_Family" not in text:
            continue
        tables = {}
        for table, body in re.findall(
            r"Function_Binding (\w+)\[\] = \{(.*?)\};", text, re.S
        ):
            # {Function_Id::X, handler ...} or Kernel_Row<kernel>(Function_Id::X ...)
            tables[table] = [
                ids[i] for i in re.findall(r"(?:\{|Kernel_Row<\w+>\()Function_Id::(\w+)", body)
            ]
        for family, rule, table in re.findall(
            r'Register_Function_Family\(\{"([^"]+)", Function_Rule::(\w+), (\w+)\}', text
        ):
            for name in tables.get(table, []):
                result.setdefault(name, []).append(
                    (rule, family, str(path.relative_to(ROOT)))
                )
    return result


def functions() -> list[str]:
    f_list, w_list = function_lists()
    names = list(f_list + w_list)
    return list(dict.fromkeys(names))


# --- system variables, errors, object kinds ------------------------------


def system_variables() -> list[tuple[str, int]]:
    text = _read("values/SystemVariables.cpp")
    part = text[text.index("kDefinitions[]") :]
    return [(n, int(k)) for n, k in re.findall(r'\{"([^"]+)", (\d)\}', part)]


def errors() -> list[tuple[str, int, str, str]]:
    """(family, number, English, French) in catalogue order."""
    text = _read("values/ErrorList.h")
    entries = []
    pattern = re.compile(
        r'^(STRUCTURE|RUNTIME)_ERROR\w*\((\d+),\s*(\w+),\s*((?:"(?:[^"\\]|\\.)*"\s*)+),\s*((?:"(?:[^"\\]|\\.)*"\s*)+)\)',
        re.S | re.M,
    )

    def unquote(literals: str) -> str:
        parts = re.findall(r'"((?:[^"\\]|\\.)*)"', literals)
        return "".join(p.replace('\\"', '"').replace("\\\\", "\\") for p in parts)

    for family, number, _name, english, french in pattern.findall(text):
        entries.append((family.capitalize(), int(number), unquote(english), unquote(french)))
    return entries


def error_names() -> dict[str, int]:
    """The code's name of each run-time error (Error::Name) with its number."""
    text = _read("values/ErrorList.h")
    return {n: int(k) for k, n in re.findall(r"^RUNTIME_ERROR\w*\((\d+), (\w+),", text, re.M)}


def object_kinds() -> list[tuple[int, str]]:
    text = _read("objects/ObjectKinds.h")
    return [(int(v), n) for n, v in re.findall(r"^\s*k(\w+) = (\d+),", text, re.M)]


# The language's names of the kinds (the creation keyword).
KIND_NAMES = {
    "Form0": "FORM0",
    "Scene3D": "SCENE3D",
    "MainMenuPop": "MAIN_MENU_POP",
    "MainMenu": "MAIN_MENU",
    "SubMenu": "SUB_MENU",
    "TrackBar": "TRACK_BAR",
    "OpenDialog": "OPEN_DIALOG",
    "SaveDialog": "SAVE_DIALOG",
    "ScrollBar": "SCROLL_BAR",
    "ProgressBar": "PROGRESS_BAR",
    "MemoRich": "MEMO_RICH",
    "ButtonPicture": "BUTTON_PICTURE",
    "DList": "DLIST",
    "Scene2D": "SCENE2D",
    "ContainerOption": "CONTAINER_OPTION",
    "OpenDialogPic": "OPEN_DIALOG_PIC",
    "SaveDialogPic": "SAVE_DIALOG_PIC",
    "HViewer": "HVIEWER",
    "Led1": "LED1",
    "Digit1": "DIGIT1",
    "Switch1": "SWITCH1",
    "ContainerTab": "CONTAINER_TAB",
    "SynEdit": "SYNEDIT",
}


def kind_keyword(enum_name: str) -> str:
    return KIND_NAMES.get(enum_name, enum_name.upper())


# --- where each statement is handled --------------------------------------


def statement_sources() -> dict[str, tuple[str, str]]:
    """keyword or function -> (source file, handler name) from the binding rows."""
    result: dict[str, tuple[str, str]] = {}
    ids = function_ids()
    skip = {"KeywordTable.cpp", "SyntaxScanner.cpp", "ErrorCatalogue.cpp", "SystemVariables.cpp"}
    for path in _sources():
        if path.name in skip:
            continue
        text = path.read_text(encoding="utf-8")
        rows = re.findall(r'^\s*\{(?:"([0-9A-Z_$]+)"|Function_Id::(\w+)), *([A-Za-z_:<>0-9]+)', text, re.M)
        for name, function, handler in rows:
            name = name or ids[function]
            result.setdefault(name, (str(path.relative_to(ROOT)), handler))
        # A function whose handler is its kernel's: the kernel holds its code.
        for kernel, function in re.findall(r"^\s*Kernel_Row<(\w+)>\(Function_Id::(\w+)", text, re.M):
            result.setdefault(ids[function], (str(path.relative_to(ROOT)), kernel))
    return result


def handler_notes(source: str, handler: str) -> tuple[str, list[int]]:
    """The comment above a handler and the error numbers its body reports."""
    text = (ROOT / source).read_text(encoding="utf-8")
    bare = re.sub(r"<.*", "", handler)
    match = re.search(r"^(?:[\w:<>&*\s]+\s)?" + re.escape(bare) + r"\((?:Runtime|Function_Call)&[^)]*\)\s*\{", text, re.M)
    if not match:
        return "", []
    lines = text[: match.start()].rstrip("\n").split("\n")
    comment = []
    while lines and lines[-1].strip().startswith("//"):
        comment.insert(0, lines.pop().strip()[2:].strip())
    end = text.find("\n}\n", match.end())
    body = text[match.end() : end if end > 0 else None]
    names = error_names()
    numbers = sorted({names[n] for n in re.findall(r"Report_Runtime_Error\(rt, Error::(\w+)\)", body)})
    return " ".join(comment), numbers


PAGES = [
    ("control", "The run loop and control flow"),
    ("values", "Values, variables and expressions"),
    ("functions", "Text and number functions"),
    ("objects", "Objects and events"),
    ("lists", "Lists, grids, menus and dialogs"),
    ("print-drawing", "PRINT, INPUT and drawing"),
    ("sprites", "Sprites"),
    ("3d", "3D scenes"),
    ("files", "Files and archives"),
    ("devices", "Devices and system services"),
    ("spreadsheet", "Spreadsheets"),
    ("libraries", "Libraries"),
    ("editor-link", "The editor link and user events"),
]

FILE_PAGES = [
    ("interpreter/LibraryStatements", "libraries"),
    ("interpreter/", "control"),
    ("host/", "control"),
    ("values/functions/", "functions"),
    ("values/", "values"),
    ("objects/ListStatements", "lists"),
    ("objects/GridStatements", "lists"),
    ("objects/MenuStatements", "lists"),
    ("objects/FileObjectStatements", "lists"),
    ("objects/SpriteStatements", "sprites"),
    ("objects/SyneditStatements", "editor-link"),
    ("objects/", "objects"),
    ("drawing/", "print-drawing"),
    ("scene3d/", "3d"),
    ("files/", "files"),
    ("devices/Spreadsheet", "spreadsheet"),
    ("devices/SystemServices", "devices"),
    ("devices/", "devices"),
]


# Names whose family is plain from the name, before the source file decides.
NAME_PAGES = [
    (r"^(SYNEDIT\w*|MESSAGE_SEND|ON_USER_EVENT|OFF_USER_EVENT|HANDLE\w*)$", "editor-link"),
    (r"^(HIDE_ALL|SHOW_ALL)$", "objects"),
    (r"^(FILE_ADD|FILE_LOAD|FILE_SAVE|FILTER|DIR_DIALOG|CHECKED_MENU|ITEM_\w+|GRID\w*|SORT\w*|"
     r"MAIN_MENU\w*|SUB_MENU|DLIST|LIST|COMBO|(OPEN|SAVE)_DIALOG\w*|FILE_NAME\$|COUNT|SELECT_\w+|"
     r"TEXT_(DELETE|INSERT)|FIND|REPLACE|FONT_NAMES_\w+|MESSAGE\w*|CHECKED\w*)$", "lists"),
    (r"^(FILE\w*|DIR_\w+|RMDIR|ARCHIVER\w*|DISK_\w+)$", "files"),
    (r"^(POKE|PEEK|ADR|FREE|DIM\w*|READ|RESTORE\w*|DATA)$", "values"),
    (r"^(IMAGE|FORM|TIMER|SCENE2D|PICTURE)$", "objects"),
    (r"^(2D_\w+|PRINT\w*|INPUT\w*|CLS|DISPLAY|GAMMA|CONTRAST|BRIGHTNESS|SNAPSHOT|COLOR_PIXEL_\w+|"
     r"TEXT_WIDTH|TEXT_HEIGHT)$", "print-drawing"),
    (r"^(DLL_\w+|LIBRARY\$?|COMMAND|FUNCTION|CURVE_\w+)$", "libraries"),
]


def page_of_name(name: str, source: str) -> str:
    for pattern, page in NAME_PAGES:
        if re.match(pattern, name) or re.match(pattern, name.rstrip("$")):
            return page
    return page_of_source(source) if source else "control"


def page_of_source(source: str) -> str:
    relative = re.sub(r"^src/(core|desktop)/", "", source)
    for prefix, page in FILE_PAGES:
        if relative.startswith(prefix):
            return page
    return "control"


def syntax_of_statement(name: str, groups: list[str]) -> str:
    forms = []
    for group in groups or ["None_Exact"]:
        count = PARAMETER_COUNTS[group]
        if group == "None_With_Text":
            forms.append(f"{name} condition")
        elif group == "For":
            forms.append(f"{name} variable = start TO end [STEP step]")
        elif count == 0:
            forms.append(name)
        else:
            forms.append(name + " " + ", ".join(f"p{i}" for i in range(1, count + 1)))
    return "\n".join(dict.fromkeys(forms))


def syntax_of_function(name: str, rules: list[str]) -> str:
    forms = []
    for rule in rules:
        letters = rule.split("_")[1]
        kinds = {"N": "number", "T": "text"}
        arguments = ", ".join(kinds[c] for c in letters if c in kinds)
        forms.append(f"{name}({arguments})" if arguments else name)
    return "\n".join(dict.fromkeys(forms)) or f"{name}(...)"


def event_kinds() -> dict[str, tuple[bool, bool, list[str]]]:
    """ON_x statement -> (main window, every kind except, kinds) from the event bindings."""
    text = _read("objects/EventStatements.cpp")
    allowed = {}
    for name, body in re.findall(r"const Allowed& (\w+)\(\) \{\s*static const Allowed a\{(.*?)\};", text, re.S):
        main, every, kinds = re.match(r"\s*(true|false),\s*(true|false),\s*\{(.*)\}", body, re.S).groups()
        allowed[name] = (main == "true", every == "true", re.findall(r"k(\w+)", kinds))
    result = {}
    for keyword, kinds in re.findall(r'\{"(ON_\w+)", On<\w+, (\w+)', text):
        result[keyword] = allowed[kinds]
    return result


def _notes(path: pathlib.Path) -> dict[str, list[str]]:
    notes: dict[str, list[str]] = {}
    if path.exists():
        for line in path.read_text(encoding="utf-8").splitlines():
            if " | " in line:
                parts = [p.strip() for p in line.split(" | ")]
                notes[parts[0]] = parts[1:]
    return notes


def errors_by_statement() -> dict[str, list[int]]:
    result = {}
    for name, (source, handler) in statement_sources().items():
        result[name] = handler_notes(source, handler)[1]
    return result


OBJECT_FRAME_PAGES = {"objects", "lists", "sprites", "3d"}


def write_skeleton(target: pathlib.Path, notes_dir: pathlib.Path | None = None) -> None:
    """A draft of every page: an entry per item, from the notes where given."""
    target.mkdir(parents=True, exist_ok=True)
    notes_dir = notes_dir or target / "notes"
    statement_notes = _notes(notes_dir / "statements.txt")
    function_notes = _notes(notes_dir / "functions.txt")
    variable_notes = _notes(notes_dir / "sysvars.txt")
    linux = _notes(notes_dir / "linux.txt")
    sources = statement_sources()
    families = function_families()
    catalogue = {n: e for f, n, e, _fr in errors() if f == "Runtime"}
    pages: dict[str, list[str]] = collections.defaultdict(list)

    def error_line(numbers: list[int]) -> list[str]:
        if not numbers:
            return []
        listed = "; ".join(f"[{n}](errors.md#error-{n}) \"{catalogue.get(n, '?')}\"" for n in numbers)
        return ["", "Errors: " + listed + "."]

    for name, groups in keywords().items():
        if TEST_ONLY.match(name):
            continue
        source, handler = sources.get(name, ("", ""))
        comment, numbers = handler_notes(source, handler) if source else ("", [])
        page = page_of_name(name, source)
        syntax, text = statement_notes.get(name, [syntax_of_statement(name, groups), comment or "TODO"])
        entry = [f"### {name}", "", "```", syntax, "```", "", text]
        entry += error_line(numbers)
        if name in linux:
            entry += ["", "On Linux: " + linux[name][0]]
        pages[page].append("\n".join(entry) + "\n")
    for name in functions():
        rules = families.get(name, [])
        source = rules[0][2] if rules else ""
        page = page_of_name(name, source) if source else page_of_name(name, "src/core/values/functions/")
        syntax, text = function_notes.get(name, [syntax_of_function(name, [r for r, _f, _s in rules]), "TODO"])
        entry = [f"### {name}()", "", "```", syntax, "```", "", text]
        if name in linux:
            entry += ["", "On Linux: " + linux[name][0]]
        pages[page].append("\n".join(entry) + "\n")
    variables = []
    for name, kind in system_variables():
        text = variable_notes.get(name, ["TODO"])[0]
        entry = [f"### {name}", "", f"A {'text' if kind == 2 else 'number'}, read only. " + text]
        if name in linux:
            entry += ["", "On Linux: " + linux[name][0]]
        variables.append("\n".join(entry) + "\n")
    def intro(page: str) -> str:
        path = notes_dir / f"intro-{page}.md"
        return path.read_text(encoding="utf-8") if path.exists() else ""

    for page, title in PAGES:
        entries = sorted(pages.get(page, []), key=lambda e: ("()" in e.split("\n")[0], e.split("\n")[0]))
        (target / f"{page}.md").write_text(
            f"# {title}\n\n" + intro(page) + "\n".join(entries), encoding="utf-8"
        )
    (target / "system-variables.md").write_text(
        "# System variables\n\n" + intro("system-variables") + "\n".join(variables), encoding="utf-8"
    )
    write_error_index(target, notes_dir)
    write_kind_table(target, statement_notes)


def write_error_index(target: pathlib.Path, notes_dir: pathlib.Path) -> None:
    causes = _notes(notes_dir / "errors.txt")
    raised: dict[int, list[str]] = collections.defaultdict(list)
    for name, numbers in errors_by_statement().items():
        for number in numbers:
            raised[number].append(name)
    lines = [
        "# Error index",
        "",
        "Every numbered error with its English and French text (ERROR_ENGLISH,",
        "ERROR_FRENCH choose the language). Structure errors are found before the",
        "run starts, while the program's blocks are matched; run-time errors stop",
        "the program unless ON_ERROR_GOTO is active. Numbers 24 to 27 exist in both",
        "families with different meanings. A text ending in \" : \" is followed by",
        "what went wrong in the expression.",
        "",
    ]
    for family, number, english, french in errors():
        structure = family == "Structure"
        heading = f"Structure error {number}" if structure else f"Error {number}"
        lines += [f"### {heading}", "", f"- English: \"{english}\"", f"- French: \"{french}\""]
        cause = causes.get(("S" if structure else "") + str(number))
        if cause:
            lines.append(f"- Usual cause: {cause[0]}")
        if not structure and raised.get(number):
            names = ", ".join(sorted(set(raised[number]))[:12])
            more = " ..." if len(set(raised[number])) > 12 else ""
            lines.append(f"- Raised by, among others: {names}{more}")
        lines.append("")
    (target / "errors.md").write_text("\n".join(lines), encoding="utf-8")


def write_kind_table(target: pathlib.Path, statement_notes: dict[str, list[str]]) -> None:
    events = event_kinds()
    lines = [
        "# Object kinds",
        "",
        "Every numbered object has a kind; OBJECT_TYPE(n) gives its number. The",
        "creation statement of a kind makes an object of it. The events column lists",
        "the ON_ statements the kind accepts (others give error 50), read from the",
        "run-time's own tables; the statements column lists the statements whose",
        "entry names the kind, besides those that apply to most objects (SHOW, HIDE,",
        "ACTIVE, INACTIVE, LEFT, TOP, WIDTH, HEIGHT, COLOR, FONT_..., CURSOR_...,",
        "HINT, DELETE, PARENT). FORM0, the main window, is object 0 and exists from",
        "the start.",
        "",
        "| number | kind | statements | events |",
        "|---|---|---|---|",
    ]
    kind_names = {kind_keyword(k) for _n, k in object_kinds()}
    for number, enum_name in object_kinds():
        accepted = []
        for keyword, (main, every, kinds) in events.items():
            if enum_name == "Form0":
                ok = main
            else:
                ok = (enum_name not in kinds) if every else (enum_name in kinds)
            if ok:
                accepted.append(keyword)
        name = kind_keyword(enum_name)
        word = re.compile(r"\b" + re.escape(name) + r"\b(?!_)")
        own = sorted(
            s
            for s, note in statement_notes.items()
            if s not in kind_names and (s.startswith(name + "_") or word.search(note[-1]))
        )
        if enum_name == "Form0":
            own = sorted(s for s, note in statement_notes.items() if "main window" in note[-1])
        lines.append(f"| {number} | {name} | {', '.join(own) or '—'} | {', '.join(accepted) or '—'} |")
    (target / "object-kinds.md").write_text("\n".join(lines) + "\n", encoding="utf-8")


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--skeleton", metavar="DIR", help="write draft pages into DIR")
    parser.add_argument("--notes", metavar="DIR", help="one-line notes to draft the entries from")
    parser.add_argument("--counts", action="store_true", help="print how many of each")
    args = parser.parse_args()
    if args.skeleton:
        write_skeleton(pathlib.Path(args.skeleton), pathlib.Path(args.notes) if args.notes else None)
    if args.counts or not args.skeleton:
        print("statements", len([k for k in keywords() if not TEST_ONLY.match(k)]))
        print("functions", len(functions()))
        print("system variables", len(system_variables()))
        print("errors", len(errors()))
        print("object kinds", len(object_kinds()))
    return 0


if __name__ == "__main__":
    sys.exit(main())
