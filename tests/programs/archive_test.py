#!/usr/bin/env python3
"""Zip archives through morvantex-cli, checked with the zip tools."""
import os
import subprocess
import sys
import tempfile
import zipfile

cli = sys.argv[1]

from checks import check, finish


def run(folder, program):
    path = os.path.join(folder, "case.bas")
    with open(path, "w") as out:
        out.write(program)
    return subprocess.run([cli, "--timeout", "20000", path], capture_output=True, cwd=folder,
                          timeout=60)


with tempfile.TemporaryDirectory() as work:
    source = os.path.join(work, "source")
    os.makedirs(os.path.join(source, "sub", "deeper"))
    files = {"a.txt": b"alpha\r\n", "sub/b.bin": bytes(range(256)) * 40,
             "sub/deeper/c.txt": "été".encode("cp1252")}
    for name, data in files.items():
        with open(os.path.join(source, name), "wb") as out:
            out.write(data)

    r = run(work, 'ARCHIVER_ON\nARCHIVER_ADD "source", "out.zip"\nARCHIVER_OFF\n')
    check("ARCHIVER_ADD runs", r.returncode == 0 and not r.stderr, r)
    listing = subprocess.run(["unzip", "-l", os.path.join(work, "out.zip")], capture_output=True,
                             text=True)
    check("unzip -l lists every file with its relative path",
          listing.returncode == 0 and all(name in listing.stdout for name in files), listing.stdout)
    test = subprocess.run(["zip", "-T", os.path.join(work, "out.zip")], capture_output=True,
                          text=True)
    check("zip -T accepts the archive", test.returncode == 0, test.stdout + test.stderr)

    r = run(work, 'ARCHIVER_EXTRACT "out.zip", "back"\n')
    same = all(open(os.path.join(work, "back", name), "rb").read() == data
               for name, data in files.items() if os.path.exists(os.path.join(work, "back", name)))
    check("ARCHIVER_EXTRACT restores every file", r.returncode == 0 and same and all(
        os.path.exists(os.path.join(work, "back", name)) for name in files), r)

    made = subprocess.run(["zip", "-r", "-q", os.path.join(work, "made.zip"), "."],
                          cwd=source)
    r = run(work, 'ARCHIVER_EXTRACT "made.zip", "fromzip"\n')
    check("an archive made by zip is extracted",
          made.returncode == 0 and r.returncode == 0 and
          open(os.path.join(work, "fromzip", "sub", "b.bin"), "rb").read() == files["sub/b.bin"], r)

    with zipfile.ZipFile(os.path.join(work, "evil.zip"), "w") as evil:
        evil.writestr("fine.txt", "fine")
        evil.writestr("../escaped.txt", "bad")
    r = run(work, 'ARCHIVER_EXTRACT "evil.zip", "target"\n')
    check("an entry outside the folder is refused and nothing is written",
          b"outside" in r.stderr and not os.path.exists(os.path.join(work, "escaped.txt"))
          and not os.path.exists(os.path.join(work, "target", "fine.txt")), r)

    r = run(work, 'ARCHIVER_ADD "missing", "none.zip"\n')
    check("a missing folder gives error 161 and no archive",
          b"(161) Unknown directory. Line : 1" in r.stderr and r.returncode == 1
          and not os.path.exists(os.path.join(work, "none.zip")), r)

    with open(os.path.join(work, "keep.zip"), "wb") as out:
        out.write(b"old content")
    os.makedirs(os.path.join(work, "second"))
    with open(os.path.join(work, "second", "only.txt"), "w") as out:
        out.write("2")
    r = run(work, 'ARCHIVER_ADD "source", "keep.zip"\nARCHIVER_ADD "second", "keep.zip"\n')
    names = zipfile.ZipFile(os.path.join(work, "keep.zip")).namelist()
    check("a second ARCHIVER_ADD replaces the archive", names == ["only.txt"], names)

    # Files named like a temporary archive beside the archive are the user's
    # (or another run's): ARCHIVER_ADD leaves every one of them as it was.
    beside = {"keep.zip.backup": b"PK\x03\x04 the user's backup", "keep.zip.201901": b"",
              "keep.zip.keepme": b"PK\x05\x06" + b"\0" * 18, "keep.zip.Ab12Cd": b"PK\x03\x04 half written"}
    for name, data in beside.items():
        with open(os.path.join(work, name), "wb") as out:
            out.write(data)
    r = run(work, 'ARCHIVER_ADD "second", "keep.zip"\n')
    kept = {name: open(os.path.join(work, name), "rb").read() if os.path.exists(os.path.join(work, name))
            else None for name in beside}
    check("files named like temporary archives are left as they were",
          r.returncode == 0 and kept == beside, (r, kept))

    # An archive that says its entries expand to 4 GiB is refused before
    # anything is written (the sizes are patched into a small archive).
    with zipfile.ZipFile(os.path.join(work, "bomb.zip"), "w") as bomb:
        bomb.writestr("first.txt", "first")
        bomb.writestr("huge.bin", b"x" * 100)
    data = bytearray(open(os.path.join(work, "bomb.zip"), "rb").read())
    central = data.find(b"PK\x01\x02", data.find(b"PK\x01\x02") + 4)
    data[central + 24:central + 28] = (0xFFFFFFF0).to_bytes(4, "little")
    with open(os.path.join(work, "bomb.zip"), "wb") as out:
        out.write(data)
    r = run(work, 'ARCHIVER_EXTRACT "bomb.zip", "bombed"\nPRINT "carried on"\n')
    check("an archive expanding past the limit is refused, nothing written",
          b"expands past" in r.stderr and b"carried on" not in r.stdout and
          not os.path.exists(os.path.join(work, "bombed", "first.txt")), r)

    # An entry whose data does not match its checksum leaves no partial file.
    with zipfile.ZipFile(os.path.join(work, "bad.zip"), "w") as bad:
        bad.writestr("broken.txt", b"0123456789" * 50)
    data = bytearray(open(os.path.join(work, "bad.zip"), "rb").read())
    start = data.find(b"0123456789")
    data[start + 100] ^= 0xFF
    with open(os.path.join(work, "bad.zip"), "wb") as out:
        out.write(data)
    r = run(work, 'ARCHIVER_EXTRACT "bad.zip", "partial"\nPRINT "carried on"\n')
    check("a failed extraction reports and removes its partial file",
          b"Cannot extract" in r.stderr and b"carried on" not in r.stdout and
          not os.path.exists(os.path.join(work, "partial", "broken.txt")), r)

finish()
