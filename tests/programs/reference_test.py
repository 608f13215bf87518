#!/usr/bin/env python3
"""Keeps the language reference true to the run-time.

  reference_test.py --lists
      every statement, function, system variable, error number and object
      kind that the code's tables hold has an entry in docs/reference/, and
      every entry names one that exists;
  reference_test.py --examples CLI
      every ```basic block of docs/reference/ and docs/tour.md runs through
      morvantex-cli and prints what its ' expect: and ' error: lines say
      (the directives of run_program_tests.py). A ```basic norun block is
      shown but not run;
  reference_test.py --man BINDIR
      every option that an executable's --help names is in its manual page
      (docs/man/NAME.1);
  reference_test.py --explain CLI
      morvantex-cli --explain prints the entries of a statement, a function
      and an error number, and fails on a word with no entry.
"""
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent.parent
sys.path.insert(0, str(ROOT / "scripts"))
sys.path.insert(0, str(HERE))

import reference_lists  # noqa: E402
import run_program_tests  # noqa: E402

REFERENCE = ROOT / "docs" / "reference"
SPECIAL_PAGES = {"errors.md", "object-kinds.md", "system-variables.md", "README.md"}


def headings(path):
    return re.findall(r"^### (.+?)\s*$", path.read_text(encoding="utf-8"), re.M)


def documented():
    statements, functions, variables, errors, kinds = [], [], [], [], []
    for page in sorted(REFERENCE.glob("*.md")):
        if page.name == "system-variables.md":
            variables += headings(page)
        elif page.name == "errors.md":
            for heading in headings(page):
                match = re.fullmatch(r"(Structure error|Error) (\d+)", heading)
                family = "Structure" if match and match.group(1) == "Structure error" else "Runtime"
                errors.append((family, int(match.group(2))) if match else heading)
        elif page.name == "object-kinds.md":
            text = page.read_text(encoding="utf-8")
            kinds += [(int(n), k) for n, k in re.findall(r"^\| (\d+) \| ([A-Z0-9_]+) \|", text, re.M)]
        elif page.name not in SPECIAL_PAGES:
            for heading in headings(page):
                if heading.endswith("()"):
                    functions.append(heading[:-2])
                else:
                    statements.append(heading)
    return statements, functions, variables, errors, kinds


def compare(what, in_code, in_pages):
    problems = []
    code, pages = list(in_code), list(in_pages)
    for item in code:
        if item not in pages:
            problems.append(f"{what} {item}: no entry in docs/reference/")
    for item in pages:
        if item not in code:
            problems.append(f"{what} {item}: has an entry but the run-time has no such {what}")
    for item in sorted({p for p in pages if pages.count(p) > 1}, key=str):
        problems.append(f"{what} {item}: more than one entry")
    return problems


def check_lists():
    statements, functions, variables, errors, kinds = documented()
    keywords = [k for k in reference_lists.keywords() if not reference_lists.TEST_ONLY.match(k)]
    problems = []
    problems += compare("statement", keywords, statements)
    problems += compare("function", reference_lists.functions(), functions)
    problems += compare("system variable", [n for n, _k in reference_lists.system_variables()],
                        variables)
    problems += compare("error", [(f, n) for f, n, _e, _fr in reference_lists.errors()], errors)
    problems += compare(
        "object kind",
        [(n, reference_lists.kind_keyword(k)) for n, k in reference_lists.object_kinds()],
        kinds,
    )
    # Every kind but FORM0 is made by the statement of its name.
    for number, kind in kinds:
        if number != 0 and kind not in statements:
            problems.append(f"object kind {kind}: no creation statement of that name")
    # The error texts are the catalogue's own, word for word.
    text = (REFERENCE / "errors.md").read_text(encoding="utf-8")
    for _family, number, english, french in reference_lists.errors():
        for message in (english, french):
            if f'"{message}"' not in text:
                problems.append(f"error {number}: text {message!r} not in errors.md")
    for problem in problems:
        print(problem)
    counts = (len(keywords), len(reference_lists.functions()), len(variables), len(errors),
              len(kinds))
    print("statements %d, functions %d, system variables %d, errors %d, object kinds %d" % counts)
    print(f"{0 if problems else 1} passed, {1 if problems else 0} failed")
    return 1 if problems else 0


def example_cases():
    pages = sorted(REFERENCE.glob("*.md")) + [ROOT / "docs" / "tour.md"]
    blocks = []
    for page in pages:
        if not page.exists():
            continue
        heading = page.stem
        lines = page.read_text(encoding="utf-8").split("\n")
        k = 0
        while k < len(lines):
            line = lines[k]
            if line.startswith("#"):
                heading = line.lstrip("#").strip()
            if line.strip() == "```basic":
                end = lines.index("```", k + 1)
                blocks.append((f"{page.name}: {heading} (line {k + 1})", lines[k + 1:end]))
                k = end
            k += 1
    text = "".join(f"'=== {name}\n" + "\n".join(body) + "\n" for name, body in blocks)
    with tempfile.NamedTemporaryFile("w", suffix=".bas", delete=False, encoding="utf-8") as out:
        out.write(text)
    try:
        return run_program_tests.parse_cases(out.name)
    finally:
        os.unlink(out.name)


def check_examples(cli):
    cases = example_cases()
    if not cases:
        print("no examples found")
        return 1
    return run_program_tests.run_cases(cli, cases)


EXECUTABLES = ["morvantex", "morvantex-cli", "morvantex-editor", "morvantex-pack", "morvantex-send",
               "morvantex-language-server", "morvantex-debug-adapter"]


def check_man(bindir):
    problems = []
    for name in EXECUTABLES:
        page = ROOT / "docs" / "man" / f"{name}.1"
        if not page.exists():
            problems.append(f"{name}: no manual page {page}")
            continue
        text = page.read_text(encoding="utf-8").replace("\\-", "-")
        result = subprocess.run([os.path.join(bindir, name), "--help"], capture_output=True,
                                timeout=60, env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
        help_text = result.stdout.decode() + result.stderr.decode()
        options = sorted(set(re.findall(r"(?<![\w-])(--?[a-z][a-z-]*)", help_text)))
        if not options:
            problems.append(f"{name}: --help names no option")
        for option in options:
            if option not in text:
                problems.append(f"{name}: option {option} of --help is not in {page.name}")
    for problem in problems:
        print(problem)
    print(f"{0 if problems else 1} passed, {1 if problems else 0} failed")
    return 1 if problems else 0


def check_explain(cli):
    # (arguments, exit status, texts that must be in standard output)
    cases = [
        (["FOR"], 0, ["FOR variable = start TO end [STEP step]", "at least once"]),
        (["mid$"], 0, ["MID$(text, start, k)"]),
        (["LEFT"], 0, ["LEFT n, x", "LEFT(n)"]),
        (["56"], 0, ["Error 56", "Not a legal label", "Label non valide"]),
        (["25"], 0, ["Structure error 25", "More END_SUB than SUB", "Error 25"]),
        (["PI"], 0, ["PI", "read only"]),
        (["NOT_A_WORD_AT_ALL"], 1, []),
    ]
    failed = 0
    for words, status, texts in cases:
        result = subprocess.run([cli, "--explain"] + words, capture_output=True, timeout=60)
        out = result.stdout.decode("utf-8", "replace")
        missing = [t for t in texts if t not in out]
        if result.returncode != status or missing:
            failed += 1
            print(f"FAIL --explain {' '.join(words)}: exit {result.returncode}, missing {missing}")
        else:
            print(f"ok   --explain {' '.join(words)}")
    # Found the same from an installed copy, named by the environment.
    with tempfile.TemporaryDirectory() as folder:
        copy = pathlib.Path(folder) / "reference"
        shutil.copytree(REFERENCE, copy)
        (copy / "control.md").write_text("# x\n\n### GOTO\n\nfrom the copy\n", encoding="utf-8")
        result = subprocess.run([cli, "--explain", "GOTO"], capture_output=True, timeout=60,
                                env=dict(os.environ, MORVANTEX_REFERENCE=str(copy)))
        if result.returncode != 0 or "from the copy" not in result.stdout.decode():
            failed += 1
            print("FAIL --explain with MORVANTEX_REFERENCE")
        else:
            print("ok   --explain with MORVANTEX_REFERENCE")
    print(f"{len(cases) + 1 - failed} passed, {failed} failed")
    return 1 if failed else 0


def main():
    if sys.argv[1:] == ["--lists"]:
        return check_lists()
    if len(sys.argv) == 3 and sys.argv[1] == "--examples":
        return check_examples(sys.argv[2])
    if len(sys.argv) == 3 and sys.argv[1] == "--man":
        return check_man(sys.argv[2])
    if len(sys.argv) == 3 and sys.argv[1] == "--explain":
        return check_explain(sys.argv[2])
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main())
