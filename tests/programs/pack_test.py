#!/usr/bin/env python3
"""morvantex-pack: the stripped run-time, data files packed with the program,
and bundles that run with the build tree out of reach."""
import os
import shutil
import struct
import subprocess
import sys
import tempfile

bin_dir = os.path.abspath(sys.argv[1])
build_dir = os.path.abspath(sys.argv[2])
pack = os.path.join(bin_dir, "morvantex-pack")
from checks import check, finish
import checks

SKIP = 77


def bmp(width, height, rgb):
    row = bytes((rgb[2], rgb[1], rgb[0])) * width
    row += b"\0" * ((4 - len(row) % 4) % 4)
    data = row * height
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    return header + info + data


def sections(path):
    out = subprocess.run(["readelf", "-S", "-W", path], capture_output=True, text=True).stdout
    return {word for line in out.splitlines() for word in line.split() if word.startswith(".")}


def hidden(command, cwd, env, hide):
    """Runs COMMAND with the folders of HIDE covered by empty ones (a mount
    namespace of its own), or returns None when this machine does not allow it."""
    mounts = " && ".join(f"mount -t tmpfs tmpfs '{folder}'" for folder in hide)
    wrapped = ["unshare", "-m", "--propagation", "private", "sh", "-c",
               f'{mounts} && exec "$@"', "hidden"] + command
    probe = subprocess.run(["unshare", "-m", "--propagation", "private", "sh", "-c",
                            f"{mounts} && true"], capture_output=True)
    if probe.returncode != 0:
        return None
    return run_app(wrapped, cwd, env)


def run_app(command, cwd, env):
    """A windowed run-time that stops on an error waits on its message box: ended after a while."""
    try:
        return subprocess.run(command, cwd=cwd, env=env, capture_output=True, text=True, timeout=120)
    except subprocess.TimeoutExpired as ended:
        return subprocess.CompletedProcess(command, -1, ended.stdout, ended.stderr)


skipped = []
with tempfile.TemporaryDirectory() as work:
    def path(*names):
        return os.path.join(work, *names)

    def write(name, content):
        os.makedirs(os.path.dirname(path(name)), exist_ok=True)
        with open(path(name), "wb") as file:
            file.write(content.encode() if isinstance(content, str) else content)
        return path(name)

    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_CACHE_HOME=path("cache"))

    # The packed run-time carries no symbols nor debug information.
    hello = write("hello/hello.bas", 'PRINT "Hello, world"\nTERMINATE\n')
    result = subprocess.run([pack, hello, "-o", path("hello/app")], capture_output=True, text=True)
    check("a program packs", result.returncode == 0, result.stderr)
    size = os.path.getsize(path("hello/app"))
    print(f"packed hello world: {size} bytes ({size / 1e6:.1f} MB)")
    found = sections(path("hello/app"))
    check("the packed run-time is stripped", ".text" in found and ".symtab" not in found
          and ".debug_info" not in found, sorted(found))
    check("the packed run-time is smaller than the run-time",
          size < os.path.getsize(os.path.join(bin_dir, "morvantex")))
    # A packed program may lie anywhere: it looks for libraries in no folder
    # of its own, and nothing built here looks in the current folder.
    check("the packed program looks for libraries in the system's folders only",
          checks.library_search_paths(path("hello/app")) == [], checks.library_search_paths(path("hello/app")))
    check("no executable or module built here looks for libraries in the current folder",
          checks.unsafe_search_paths(bin_dir) == {}, checks.unsafe_search_paths(bin_dir))

    # A packed program's arguments are its own, one as well as several.
    echo = write("echo/echo.bas",
                 'FILE_OPEN_WRITE 1, "arguments.txt"\nFILE_WRITELN 1, STR$(PARAM_NUMBER)\n'
                 'FILE_WRITELN 1, PARAM_VALUE$(1)\nFILE_WRITELN 1, PARAM_VALUE$(2)\n'
                 'FILE_CLOSE 1\nTERMINATE\n')
    result = subprocess.run([pack, echo, "-o", path("echo/app")], capture_output=True, text=True)
    check("a program reading its arguments packs", result.returncode == 0, result.stderr)
    for arguments in (["myfile.txt"], ["one", "two"], []):
        kept = path("echo", "arguments.txt")
        if os.path.exists(kept):
            os.remove(kept)
        run = run_app([path("echo/app")] + arguments, path("echo"), env)
        written = open(kept).read().splitlines()[:3] if os.path.exists(kept) else None
        wanted = [str(len(arguments))] + (arguments + ["", ""])[:2]
        check(f"a packed program given {arguments} sees them", written == wanted,
              (written, run.returncode, run.stderr))

    # A program with its data: a text, a picture in a folder, read by names
    # relative to the program's folder.
    program = write("game/game.bas",
                    'DIM A$\nFILE_OPEN_READ 1, "notes.txt"\nFILE_READLN 1, A$\nFILE_CLOSE 1\n'
                    'PRINT A$\nPICTURE 1\nFILE_LOAD 1, "pics\\ship.bmp"\n'
                    'FILE_OPEN_WRITE 2, "result.txt"\n'
                    'FILE_WRITELN 2, A$ + " " + STR$(COLOR_PIXEL_RED(1, 2, 2)) + " " + '
                    'STR$(COLOR_PIXEL_GREEN(1, 2, 2))\nFILE_CLOSE 2\nTERMINATE\n')
    write("game/notes.txt", "travelling\r\n")
    write("game/pics/ship.bmp", bmp(8, 8, (200, 30, 0)))

    def result_of(folder):
        name = os.path.join(folder, "result.txt")
        return open(name).read().split() if os.path.exists(name) else None

    os.makedirs(path("out"))
    result = subprocess.run([pack, program, "-o", path("out/game"), "--with", path("game/notes.txt"),
                             "--with", path("game/pics")], capture_output=True, text=True)
    check("a program packs with its data", result.returncode == 0, result.stderr)
    os.makedirs(path("elsewhere"))
    os.makedirs(path("run"))
    shutil.move(path("out/game"), path("elsewhere/game"))
    run = run_app([path("elsewhere/game")], path("run"), env)
    check("the packed program finds its data from another folder",
          result_of(path("run")) == ["travelling", "200", "30"], (result_of(path("run")), run.stderr))
    # The current folder's own file comes first.
    os.makedirs(path("run2"))
    write("run2/notes.txt", "local\r\n")
    run_app([path("elsewhere/game")], path("run2"), env)
    check("a file of the current folder is read before the packed one",
          result_of(path("run2")) == ["local", "200", "30"], result_of(path("run2")))

    # Bad requests fail clearly and leave nothing behind.
    cases = [
        ("a missing data file", [program, "-o", path("bad1"), "--with", path("game/none.txt")], "none.txt",
         path("bad1")),
        ("a bundle into a folder that holds files", [program, "-o", path("game"), "--bundle"],
         "not empty", None),
        ("a bundle whose data would cover its library folder",
         [program, "-o", path("bad3"), "--bundle", "--with", write("game/lib", "x")], "lib", path("bad3")),
    ]
    before = sorted(os.listdir(path("game")))
    for name, arguments, message, absent in cases:
        result = subprocess.run([pack] + arguments, capture_output=True, text=True)
        check(name + " is refused", result.returncode == 2 and message in result.stderr, result.stderr)
        if absent:
            check(name + " writes nothing", not os.path.exists(absent))
    # Nor is the output ever the packer or another of the executables beside it.
    os.makedirs(path("tools"))
    for tool in ("morvantex-pack", "morvantex-cli"):
        shutil.copy2(os.path.join(bin_dir, tool), path("tools", tool))
    os.symlink(path("tools", "morvantex-cli"), path("tools", "linked"))
    tools_before = {tool: open(path("tools", tool), "rb").read() for tool in ("morvantex-pack", "morvantex-cli")}
    for target in ("morvantex-pack", "morvantex-cli", "linked"):
        result = subprocess.run([path("tools", "morvantex-pack"), hello, "-o", path("tools", target)],
                                capture_output=True, text=True)
        check(f"packing over {target} beside the packer is refused",
              result.returncode == 2 and "MORVANTEX itself" in result.stderr, result.stderr)
    check("the packer and the run-time beside it are left as they were",
          {tool: open(path("tools", tool), "rb").read() for tool in tools_before} == tools_before)
    check("a refused bundle leaves the folder it was given as it was",
          sorted(os.listdir(path("game"))) == before, sorted(os.listdir(path("game"))))
    os.remove(path("game/lib"))

    # A bundle: the launcher, the data beside it, the libraries in lib/.
    result = subprocess.run([pack, program, "-o", path("made/game"), "--bundle", "--with", path("game/notes.txt"),
                             "--with", path("game/pics")], capture_output=True, text=True, timeout=300)
    check("a bundle is made", result.returncode == 0, result.stderr)
    shutil.move(path("made/game"), path("moved"))
    bundle = path("moved")
    check("the bundle holds the launcher, the data and the libraries",
          all(os.path.exists(os.path.join(bundle, name)) for name in
              ("game", "notes.txt", "pics/ship.bmp", "lib/game", "lib/qt.conf",
               "lib/plugins/platforms/libqxcb.so", "lib/plugins/platforms/libqoffscreen.so")),
          sorted(os.listdir(bundle)))
    libraries = [name for name in os.listdir(os.path.join(bundle, "lib")) if ".so" in name]
    check("the bundle holds Qt and the run-time's libraries",
          any(name.startswith("libQt6Widgets") for name in libraries) and "morvantex-media.so" in libraries
          and "libzip.so.4" in libraries, libraries)
    ldd = subprocess.run(["ldd", os.path.join(bundle, "lib", "game")], capture_output=True, text=True,
                         env=dict(os.environ, LD_LIBRARY_PATH=os.path.join(bundle, "lib"))).stdout
    system = ("libc.so", "libm.so", "ld-linux", "libdl.so", "libpthread.so", "librt.so", "libresolv.so",
              "libutil.so", "libGL", "libEGL",
              "libOpenGL", "libdrm", "linux-vdso", "libgbm")
    outside = [line.strip() for line in ldd.splitlines()
               if "=>" in line and bundle not in line and not any(s in line for s in system)]
    check("every library the program needs but the system's own comes from the bundle", outside == [],
          outside)
    check("no file of the bundle looks for libraries in the current folder or a relative one",
          checks.unsafe_search_paths(bundle) == {}, checks.unsafe_search_paths(bundle))

    os.makedirs(path("run3"))
    hide = [build_dir]
    bundle_env = dict(env)
    for name in ("LD_LIBRARY_PATH", "QT_PLUGIN_PATH"):
        bundle_env.pop(name, None)
    run = hidden([os.path.join(bundle, "game")], path("run3"), bundle_env, hide)
    if run is None:
        skipped.append("the bundle runs with the build tree hidden")
        print("skip the bundle runs with the build tree hidden (no mount namespace here)")
    else:
        check("the bundle runs from another folder with the build tree hidden",
              result_of(path("run3")) == ["travelling", "200", "30"], (result_of(path("run3")), run.stderr))

if skipped and not __import__("checks").failures:
    print(f"skipped: {skipped}")
    sys.exit(SKIP)
finish()
