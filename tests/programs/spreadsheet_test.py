#!/usr/bin/env python3
"""Spreadsheet automation through morvantex-cli against a real headless Calc;
saved workbooks are checked by reading the files themselves."""
import csv
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import uuid
import zipfile

cli = sys.argv[1]

from checks import check, finish


PROFILES = tempfile.mkdtemp(prefix="morvantex-spreadsheet-test-")

# One Calc serves the runs whose subject is not Calc's own start and end:
# started once here, each run's bridge uses it through MORVANTEX_CALC_PIPE.
# Calc takes many seconds to start on a busy machine.
SHARED_PIPE = "morvantex-test-" + uuid.uuid4().hex
shared_calc = subprocess.Popen(
    [shutil.which("soffice") or "soffice", "--headless", "--invisible", "--nologo", "--norestore",
     "--nodefault", "--nolockcheck",
     "-env:UserInstallation=file://" + os.path.join(PROFILES, "shared"),
     "--accept=pipe,name=%s;urp;StarOffice.ComponentContext" % SHARED_PIPE],
    stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
    start_new_session=True)


def run(folder, program, env=None, own_calc=False):
    """Runs the program; with own_calc its EXCEL_START starts a Calc of its own."""
    path = os.path.join(folder, "case.bas")
    with open(path, "w", encoding="cp1252") as out:
        out.write(program)
    # Calc's profiles go into a folder of this test's, so that its processes
    # are told apart from those of other runs on the machine.
    env = dict(env if env is not None else os.environ, TMPDIR=PROFILES)
    if not own_calc:
        env["MORVANTEX_CALC_PIPE"] = SHARED_PIPE
    return subprocess.run([cli, "--timeout", "300000", path], capture_output=True, cwd=folder,
                          timeout=400, env=env, encoding="utf-8")


def calc_processes(folder):
    """Calc processes still running on a profile of this test's."""
    found = subprocess.run(["pgrep", "-af", "morvantex-calc-"], capture_output=True, text=True)
    return [line for line in found.stdout.splitlines() if "soffice" in line and PROFILES in line]


with tempfile.TemporaryDirectory() as work:
    r = run(work, """EXCEL_START
EXCEL_FILE_NEW 1
EXCEL_WRITE "A1", "5"
EXCEL_WRITE_FORMULA "A2", "=A1*2"
PRINT EXCEL_READ$("A2")
PRINT EXCEL_READ_FORMULA$("A2")
EXCEL_WRITE_MATRIX 2, 3, "in C2"
PRINT EXCEL_READ$("C2")
EXCEL_WRITE_MATRIX_FORMULA 3, 1, "=SUM(A1,A2)"
PRINT EXCEL_READ_MATRIX$(3, 1)
PRINT EXCEL_READ_MATRIX_FORMULA$(3, 1)
EXCEL_WRITE "B1:B3", "0.5"
PRINT EXCEL_READ$("B3") + "|" + EXCEL_READ$("D9") + "|"
EXCEL_WRITE "A4", "=IF(A1>1," + CHR$(34) + "big, really" + CHR$(34) + ",0)"
PRINT EXCEL_READ$("A4")
EXCEL_WRITE "A5", "été" + CHR$(9) + "x"
PRINT EXCEL_READ$("A5")
EXCEL_SHEET_TARGET_IS 3
EXCEL_WRITE "A1", "third"
EXCEL_SHEET_TARGET_IS 1
PRINT EXCEL_READ$("A1")
EXCEL_FILE_SAVE 1, "book.xlsx"
EXCEL_FILE_SAVE 1, "book.ods"
EXCEL_FILE_SAVE 1, "book.csv"
EXCEL_FILE_CLOSE 1
EXCEL_FILE_OPEN 1, "book.xlsx"
PRINT EXCEL_READ$("A1")
EXCEL_STOP
""")
    check("cells written by address and by row and column read back",
          r.returncode == 0 and r.stdout.splitlines() == [
              "10", "=A1*2", "in C2", "15", "=SUM(A1,A2)", "0.5||", "big, really",
              "été\tx", "5", "5"], r.stdout + r.stderr)
    xlsx = os.path.join(work, "book.xlsx")
    with zipfile.ZipFile(xlsx) as book:
        sheet = book.read("xl/worksheets/sheet1.xml").decode()
        sheets = book.read("xl/workbook.xml").decode()
    check("the .xlsx holds the formula and three sheets",
          "A1*2" in sheet and sheets.count("<sheet ") == 3, sheet[:500])
    with zipfile.ZipFile(os.path.join(work, "book.ods")) as book:
        check("the .ods is an OpenDocument spreadsheet",
              book.read("mimetype") == b"application/vnd.oasis.opendocument.spreadsheet")
    with open(os.path.join(work, "book.csv"), encoding="utf-8", newline="") as text:
        rows = list(csv.reader(text))
    check("the .csv holds the values of the first sheet",
          rows[:3] == [["5", "0.5", ""], ["10", "0.5", "in C2"], ["15", "0.5", ""]], rows)
    check("saved files get the usual permissions, no temporary is left",
          (os.stat(xlsx).st_mode & 0o077) != 0 and
          sorted(os.listdir(work)) == ["book.csv", "book.ods", "book.xlsx", "case.bas"],
          os.listdir(work))

    r = run(work, """EXCEL_START
EXCEL_FILE_OPEN 1, "book.xlsx"
PRINT EXCEL_READ$("A2") + " " + EXCEL_READ_FORMULA$("A2") + " " + EXCEL_READ$("C2")
EXCEL_SHEET_TARGET_IS 3
PRINT EXCEL_READ$("A1")
EXCEL_WRITE "A1", "changed"
EXCEL_FILE_SAVE 1, "book.xlsx"
EXCEL_STOP
""", own_calc=True)
    check("a saved .xlsx opens again with the same cells",
          r.returncode == 0 and r.stdout.splitlines() == ["10 =A1*2 in C2", "third"],
          r.stdout + r.stderr)
    check("Calc has quit after EXCEL_STOP", calc_processes(work) == [], calc_processes(work))

    r = run(work, 'EXCEL_START\nEXCEL_FILE_OPEN 1, "book.xlsx"\nEXCEL_SHEET_TARGET_IS 3\n'
                  'PRINT EXCEL_READ$("A1")\n', own_calc=True)
    check("a workbook saved over keeps the new cells", r.stdout == "changed\n", r.stdout + r.stderr)
    check("Calc quits with the run-time when the program did not stop it",
          calc_processes(work) == [], calc_processes(work))

    # The errors end their runs; the shared Calc serves them all.
    errors = [
        ("EXCEL_WRITE \"A1\", \"1\"\n", "(107) Excel not running. Line : 1"),
        ("EXCEL_FILE_NEW 1\n", "(107) Excel not running. Line : 1"),
        ("EXCEL_STOP\n", "(107) Excel not running. Line : 1"),
        ("PRINT EXCEL_READ_MATRIX$(1, 1)\n", "(52) Not correct string expression : Excel not running. Line : 1"),
        ("EXCEL_START\nEXCEL_START\n", "(110) Excel already running. Line : 2"),
        ("EXCEL_START\nEXCEL_WRITE \"A1\", \"1\"\n", "(112) No FILE opened. Line : 2"),
        ("EXCEL_START\nPRINT EXCEL_READ$(\"A1\")\n", None),
        ("EXCEL_START\nEXCEL_FILE_NEW 1\nEXCEL_FILE_NEW 1\n", "(122) FILE already used. Line : 3"),
        ("EXCEL_START\nEXCEL_FILE_NEW 0\n", "(78) FILE number out of range. Line : 2"),
        ("EXCEL_START\nEXCEL_FILE_CLOSE 2\n",
         "(93) FILE does not exist (not created). Line : 2"),
        ("EXCEL_START\nEXCEL_FILE_TARGET_IS 2\n", "(108) FILE number not defined. Line : 2"),
        ("EXCEL_START\nEXCEL_FILE_SAVE 3, \"x.xlsx\"\n", "(112) No FILE opened. Line : 2"),
        ("EXCEL_START\nEXCEL_FILE_NEW (1\n",
         "(55) Not correct expression in FILE number : "),
        ("EXCEL_START\nEXCEL_FILE_NEW 1\nEXCEL_WRITE_MATRIX 2 *, 1, \"x\"\n",
         "(29) Not correct arithmetic expression : "),
    ]
    for program, expected in errors:
        r = run(work, program)
        first = r.stderr.splitlines()[0] if r.stderr else ""
        if expected is None:
            check("reading without a workbook fails: No FILE opened",
                  r.returncode == 1 and "No FILE opened" in r.stderr, r.stderr)
        else:
            check("error: " + expected, r.returncode == 1 and first.startswith(expected),
                  r.stdout + r.stderr)

    r = run(work, 'EXCEL_START\nEXCEL_FILE_NEW 1\nEXCEL_WRITE "NOT A CELL", "1"\nPRINT "after"\n')
    check("an address Calc refuses is an external error that abandons the run",
          r.stdout == "" and "Erreur Externe Ligne = 3" in r.stderr and "NOT A CELL" in r.stderr,
          r.stdout + r.stderr)
    r = run(work, 'EXCEL_START\nEXCEL_FILE_OPEN 1, "missing.xlsx"\n')
    check("opening a missing workbook is an external error",
          "Erreur Externe Ligne = 2" in r.stderr and "missing.xlsx" in r.stderr, r.stderr)

    env = dict(os.environ, PATH="/nonexistent")
    r = run(work, "EXCEL_START\nPRINT \"after\"\n", env, own_calc=True)
    check("without Calc, EXCEL_START reports that it cannot run the spreadsheet",
          r.stdout == "" and "Impossible to run Excel" in r.stderr, r.stderr)
    check("no Calc is left behind", calc_processes(work) == [], calc_processes(work))

    r = run(work, 'EXCEL_START\nEXCEL_FILE_NEW 1\nEXCEL_WRITE "A1", "7"\nEXCEL_STOP\n'
                  'EXCEL_START\nEXCEL_FILE_NEW 1\nPRINT EXCEL_READ$("A1") + "|"\nEXCEL_STOP\n')
    check("a shared Calc outlives EXCEL_STOP and the next start finds a new workbook empty",
          r.returncode == 0 and r.stdout == "|\n" and shared_calc.poll() is None,
          r.stdout + r.stderr)

try:
    os.killpg(shared_calc.pid, signal.SIGTERM)
    shared_calc.wait(timeout=60)
except (ProcessLookupError, subprocess.TimeoutExpired):
    os.killpg(shared_calc.pid, signal.SIGKILL)
shutil.rmtree(PROFILES, ignore_errors=True)
finish()
