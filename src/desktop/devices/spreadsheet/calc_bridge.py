#!/usr/bin/python3
"""Spreadsheet automation bridge: drives a headless LibreOffice Calc over UNO
for the run-time, which starts this script when a program starts the
spreadsheet and talks to it over standard input and output.

One request per line: fields separated by TAB, each field escaped (\\\\, \\t,
\\n, \\r). One reply per request: "OK" and an optional field, or "ERR" and a
message. Texts are UTF-8. The end of standard input quits Calc, so Calc never
outlives the run-time.
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import uuid

STARTUP_SECONDS = 90
# Format of a saved workbook by the extension of its name.
FILTERS = {
    ".xlsx": ("Calc MS Excel 2007 XML", ""),
    ".xls": ("MS Excel 97", ""),
    ".ods": ("calc8", ""),
    ".csv": ("Text - txt - csv (StarCalc)", "44,34,76,1"),
}
DEFAULT_FILTER = FILTERS[".xlsx"]


class Failure(Exception):
    pass


def escape(text):
    return (text.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n")
            .replace("\r", "\\r"))


def unescape(field):
    out = []
    i = 0
    while i < len(field):
        c = field[i]
        if c == "\\" and i + 1 < len(field):
            i += 1
            out.append({"t": "\t", "n": "\n", "r": "\r"}.get(field[i], field[i]))
        else:
            out.append(c)
        i += 1
    return "".join(out)


def swap_separators(formula, old, new):
    """Argument separators of a formula outside its quoted texts: programs
    write them as typed input (","), the automation interface reads ";"."""
    if not formula.startswith("="):
        return formula
    out = []
    quoted = False
    for c in formula:
        if c == '"':
            quoted = not quoted
        out.append(new if c == old and not quoted else c)
    return "".join(out)


class Calc:
    def __init__(self):
        self.process = None
        self.profile = None
        self.desktop = None
        self.books = []

    # -- life cycle ---------------------------------------------------------
    def start(self):
        # MORVANTEX_CALC_PIPE names a Calc that listens already (started with
        # --accept=pipe,name=NAME;urp;): it is used and left running, so that
        # many runs share one start of Calc.
        shared = os.environ.get("MORVANTEX_CALC_PIPE")
        office = os.environ.get("MORVANTEX_SOFFICE") or shutil.which("soffice")
        if not shared and (not office or not os.path.exists(office)):
            raise Failure("LibreOffice Calc is not installed (soffice not found)")
        try:
            import uno  # noqa: F401  (the binding comes with python3-uno)
        except ImportError:
            raise Failure("the LibreOffice Python binding (python3-uno) is not installed")
        if shared:
            self.desktop = self.connect(shared)
            return
        # A private profile: no clash with a Calc the user has open, and no
        # first-start dialogs.
        self.profile = tempfile.mkdtemp(prefix="morvantex-calc-")
        pipe = "morvantex-" + uuid.uuid4().hex
        self.process = subprocess.Popen(
            [office, "--headless", "--invisible", "--nologo", "--norestore",
             "--nodefault", "--nolockcheck",
             "-env:UserInstallation=file://" + self.profile,
             "--accept=pipe,name=%s;urp;StarOffice.ComponentContext" % pipe],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL, start_new_session=True)
        self.desktop = self.connect(pipe)

    def connect(self, pipe):
        """The desktop of the Calc listening on the pipe, once it answers."""
        import uno
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext(
            "com.sun.star.bridge.UnoUrlResolver", local)
        deadline = time.monotonic() + STARTUP_SECONDS
        while True:
            try:
                context = resolver.resolve(
                    "uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe)
                break
            except Exception:
                ended = self.process is not None and self.process.poll() is not None
                if ended or time.monotonic() > deadline:
                    self.stop()
                    raise Failure("LibreOffice Calc did not start")
                time.sleep(0.1)
        return context.ServiceManager.createInstanceWithContext(
            "com.sun.star.frame.Desktop", context)

    def stop(self):
        self.close_all()
        if self.desktop is not None and self.process is None:
            self.desktop = None  # a shared Calc goes on for the others
        if self.desktop is not None:
            try:
                self.desktop.terminate()
            except Exception:
                pass  # the bridge drops while Calc quits
            self.desktop = None
        if self.process is not None:
            try:
                self.process.wait(timeout=15)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
            self.process = None
        if self.profile is not None:
            shutil.rmtree(self.profile, ignore_errors=True)
            self.profile = None

    # -- workbooks ----------------------------------------------------------
    @staticmethod
    def properties(**values):
        from com.sun.star.beans import PropertyValue
        result = []
        for name, value in values.items():
            p = PropertyValue()
            p.Name = name
            p.Value = value
            result.append(p)
        return tuple(result)

    def load(self, url):
        try:
            doc = self.desktop.loadComponentFromURL(url, "_blank", 0,
                                                    self.properties(Hidden=True))
        except Exception as e:
            raise Failure("cannot open the workbook: %s" % getattr(e, "Message", e))
        if doc is None or not hasattr(doc, "getSheets"):
            if doc is not None:
                doc.close(True)
            raise Failure("not a spreadsheet")
        self.books.append(doc)
        return doc

    def new(self):
        doc = self.load("private:factory/scalc")
        # Three sheets, as new workbooks had when programs of this language
        # were written: they may target sheet 2 or 3 at once.
        sheets = doc.getSheets()
        for i in range(sheets.getCount(), 3):
            sheets.insertNewByName("Sheet%d" % (i + 1), i)

    def open(self, path):
        if not os.path.isfile(path):
            raise Failure("'%s' could not be found" % path)
        import uno
        self.load(uno.systemPathToFileUrl(path))

    def close_all(self):
        for doc in self.books:
            try:
                doc.close(True)
            except Exception:
                pass
        self.books = []

    def book(self, n):
        n = int(n)
        if n < 1 or n > len(self.books):
            raise Failure("Workbook %d does not exist" % n)
        return self.books[n - 1]

    def sheet(self, n, k):
        sheets = self.book(n).getSheets()
        k = int(k)
        if k < 1 or k > sheets.getCount():
            raise Failure("Sheet %d does not exist" % k)
        return sheets.getByIndex(k - 1)

    def select(self, n, k):
        sheet = self.sheet(n, k)
        controller = self.book(n).getCurrentController()
        if controller is not None:
            controller.setActiveSheet(sheet)

    def save(self, n, path):
        import uno
        doc = self.book(n)
        name, options = FILTERS.get(os.path.splitext(path)[1].lower(), DEFAULT_FILTER)
        folder = os.path.dirname(path) or "."
        if not os.path.isdir(folder):
            raise Failure("the folder of '%s' does not exist" % path)
        # Written beside the target and renamed over it: a failed save never
        # leaves a damaged file.
        handle, temporary = tempfile.mkstemp(prefix=".morvantex-", suffix=os.path.splitext(path)[1],
                                             dir=folder)
        os.close(handle)
        # mkstemp makes the file private: give it the mode a new file gets,
        # or the mode of the file it replaces.
        if os.path.exists(path):
            mode = os.stat(path).st_mode & 0o7777
        else:
            mask = os.umask(0)
            os.umask(mask)
            mode = 0o666 & ~mask
        os.chmod(temporary, mode)
        try:
            values = {"FilterName": name, "Overwrite": True}
            if options:
                values["FilterOptions"] = options
            doc.storeToURL(uno.systemPathToFileUrl(temporary), self.properties(**values))
            os.replace(temporary, path)
        except Exception as e:
            os.unlink(temporary)
            raise Failure("cannot save '%s': %s" % (path, getattr(e, "Message", e)))

    # -- cells --------------------------------------------------------------
    def range(self, n, k, cell):
        try:
            return self.sheet(n, k).getCellRangeByName(cell)
        except Failure:
            raise
        except Exception:
            raise Failure("'%s' is not a cell address" % cell)

    def cell(self, n, k, row, column):
        try:
            return self.sheet(n, k).getCellByPosition(int(column) - 1, int(row) - 1)
        except Failure:
            raise
        except Exception:
            raise Failure("no cell at row %s, column %s" % (row, column))

    @staticmethod
    def write(target, text):
        # Values and formulas both go in as typed input: "5" is a number,
        # "=A1*2" a formula, anything else a text.
        text = swap_separators(text, ",", ";")
        columns = target.getColumns().getCount()
        rows = target.getRows().getCount()
        for r in range(rows):
            for c in range(columns):
                target.getCellByPosition(c, r).setFormula(text)

    @staticmethod
    def read(target, formula):
        from com.sun.star.table.CellContentType import EMPTY, VALUE, FORMULA
        cell = target.getCellByPosition(0, 0)
        if formula:
            return "T" + swap_separators(cell.getFormula(), ";", ",")
        kind = cell.getType()
        if kind == EMPTY:
            return "T"
        if kind == VALUE or (kind == FORMULA and cell.FormulaResultType2 == 1):
            return "N" + repr(cell.getValue())
        return "T" + cell.getString()


def serve(calc, fields):
    op = fields[0]
    args = fields[1:]
    if op == "start":
        calc.start()
    elif op == "quit":
        calc.stop()
    elif op == "new":
        calc.new()
    elif op == "open":
        calc.open(args[0])
    elif op == "close":
        calc.close_all()
    elif op == "save":
        calc.save(args[0], args[1])
    elif op == "select":
        calc.select(args[0], args[1])
    elif op == "write":  # book, sheet, cell, text
        calc.write(calc.range(args[0], args[1], args[2]), args[3])
    elif op == "write_at":  # book, sheet, row, column, text
        calc.write(calc.cell(args[0], args[1], args[2], args[3]), args[4])
    elif op == "read":  # book, sheet, cell, formula?
        return calc.read(calc.range(args[0], args[1], args[2]), args[3] == "1")
    elif op == "read_at":  # book, sheet, row, column, formula?
        return calc.read(calc.cell(args[0], args[1], args[2], args[3]), args[4] == "1")
    else:
        raise Failure("unknown request " + op)
    return None


def main():
    if len(sys.argv) > 1 and sys.argv[1] in ("--help", "--version"):
        print(__doc__ if sys.argv[1] == "--help" else "morvantex calc bridge 1.0")
        return 0
    # Ended by the run-time: still quit Calc on the way out.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    calc = Calc()
    try:
        for line in sys.stdin:
            fields = [unescape(f) for f in line.rstrip("\n").split("\t")]
            try:
                value = serve(calc, fields)
                reply = "OK" if value is None else "OK\t" + escape(value)
            except Failure as e:
                reply = "ERR\t" + escape(str(e))
            except Exception as e:
                reply = "ERR\t" + escape(getattr(e, "Message", "") or str(e) or type(e).__name__)
            sys.stdout.write(reply + "\n")
            sys.stdout.flush()
    finally:
        calc.stop()
    return 0


if __name__ == "__main__":
    sys.exit(main())
