"""What the Python tests of programs share: named checks and the summary."""
import sys

failures = []
count = 0


def check(name, condition, detail=""):
    global count
    count += 1
    print(("ok   " if condition else "FAIL ") + name)
    if not condition:
        failures.append(name)
        if detail != "":
            print("  - " + str(detail)[:2000])


def finish():
    print(f"{count - len(failures)} passed, {len(failures)} failed")
    sys.exit(1 if failures else 0)


def elf_files(*places):
    """The ELF files among PLACES, folders searched through."""
    import os
    for place in places:
        walked = [(place, [], [""])] if os.path.isfile(place) else os.walk(place)
        for folder, _, names in walked:
            for name in names:
                path = os.path.join(folder, name) if name else folder
                if os.path.isfile(path) and not os.path.islink(path):
                    with open(path, "rb") as file:
                        if file.read(4) == b"\x7fELF":
                            yield path


def library_search_paths(path):
    """The folders of PATH's RPATH and RUNPATH, as the loader splits them."""
    import re
    import subprocess
    out = subprocess.run(["readelf", "-d", "-W", path], capture_output=True, text=True).stdout
    return [entry for found in re.findall(r"\((?:RUNPATH|RPATH)\)[^\[]*\[(.*)\]", out)
            for entry in found.split(":")]


def unsafe_search_paths(*places):
    """Files among PLACES whose library search paths hold an empty entry (the
    current folder) or a relative one, with those paths; $ORIGIN is the file's own."""
    unsafe = {}
    for path in elf_files(*places):
        entries = library_search_paths(path)
        if any(not entry.startswith(("/", "$ORIGIN", "${ORIGIN}")) for entry in entries):
            unsafe[path] = ":".join(entries)
    return unsafe
