#!/usr/bin/env python3
"""The installed layout: cmake --install into a scratch prefix, the desktop
integration files, the manual pages, every executable's version, and the
installed run-time finding its modules with the build tree out of reach."""
import os
import shutil
import re
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

build_dir, source_dir, cmake = (os.path.abspath(argument) for argument in sys.argv[1:4])
from checks import check, finish
import checks

SKIP = 77
TOOLS = ("morvantex", "morvantex-cli", "morvantex-send", "morvantex-pack", "morvantex-editor",
         "morvantex-language-server", "morvantex-debug-adapter")


def desktop_entry(path):
    groups, group = {}, None
    for line in open(path, encoding="utf-8").read().splitlines():
        if line.startswith("["):
            group = groups.setdefault(line.strip("[]"), {})
        elif "=" in line and group is not None:
            key, value = line.split("=", 1)
            group[key] = value
    return groups


def png_size(path):
    with open(path, "rb") as file:
        head = file.read(24)
    return struct.unpack(">II", head[16:24]) if head[:8] == b"\x89PNG\r\n\x1a\n" else None


def runpath(path):
    out = subprocess.run(["readelf", "-d", "-W", path], capture_output=True, text=True).stdout
    match = re.search(r"\((?:RUNPATH|RPATH)\).*\[(.*)\]", out)
    return match.group(1) if match else ""


skipped = []
with tempfile.TemporaryDirectory() as prefix:
    result = subprocess.run([cmake, "--install", build_dir, "--prefix", prefix], capture_output=True, text=True)
    check("cmake --install puts the files in the prefix", result.returncode == 0, result.stderr)

    def there(*names):
        return os.path.join(prefix, *names)

    expected = [f"bin/{tool}" for tool in TOOLS] + [
        "lib/morvantex/morvantex-desktop.so", "lib/morvantex/morvantex-media.so", "lib/morvantex/inpout32.dll",
        "lib/morvantex/morvantex-calc-bridge", "lib/morvantex/morvantex-runtime",
        "share/morvantex/examples/hello.bas", "share/morvantex/examples/gem.md2",
        "share/applications/morvantex-editor.desktop", "share/applications/morvantex.desktop",
        "share/mime/packages/morvantex.xml", "share/icons/hicolor/scalable/apps/morvantex.svg",
        "share/doc/morvantex/README.md", "share/doc/morvantex/copyright",
        # other editors: grammars, the VS Code extension, bash completion
        "share/morvantex/vscode/package.json",
        "share/morvantex/vscode/syntaxes/morvantex.tmLanguage.json",
        "share/vim/vimfiles/syntax/morvantex.vim", "share/vim/vimfiles/ftdetect/morvantex.vim",
        "share/gtksourceview-4/language-specs/morvantex.lang",
        "share/gtksourceview-5/language-specs/morvantex.lang"] + [
        f"share/bash-completion/completions/{tool}" for tool in TOOLS] + [
        f"share/man/man1/{tool}.1" for tool in TOOLS]
    missing = [name for name in expected if not os.path.exists(there(name))]
    check("the layout holds executables, modules, helpers, examples and desktop files", missing == [], missing)
    if os.path.isdir(os.path.join(source_dir, "docs", "reference")):
        check("the reference pages are installed", os.path.isdir(there("share/morvantex/reference")))
    for tool in ("morvantex", "morvantex-cli", "morvantex-editor"):
        check(f"{tool} looks for its modules in ../lib/morvantex",
              "$ORIGIN/../lib/morvantex" in runpath(there("bin", tool)), runpath(there("bin", tool)))
    check("no installed file looks for libraries in the current folder or a relative one",
          checks.unsafe_search_paths(prefix) == {}, checks.unsafe_search_paths(prefix))
    check("the installed packed run-time looks for libraries in no folder of its own",
          checks.library_search_paths(there("lib/morvantex/morvantex-runtime")) == [],
          checks.library_search_paths(there("lib/morvantex/morvantex-runtime")))

    # Desktop integration by the freedesktop conventions.
    editor = desktop_entry(there("share/applications/morvantex-editor.desktop"))
    entry = editor.get("Desktop Entry", {})
    check("the editor's entry opens program files", entry.get("Type") == "Application"
          and entry.get("Exec", "").startswith("morvantex-editor ") and "%f" in entry.get("Exec", "")
          and "text/x-morvantex;" in entry.get("MimeType", "") and entry.get("Icon") == "morvantex", entry)
    run = editor.get("Desktop Action Run", {})
    check("its Run action runs the program", "Run" in entry.get("Actions", "") and run.get("Name") == "Run"
          and run.get("Exec") == "morvantex %f", run)
    runner = desktop_entry(there("share/applications/morvantex.desktop")).get("Desktop Entry", {})
    check("Run is offered for program files", runner.get("Name") == "Run"
          and runner.get("Exec") == "morvantex %f" and "text/x-morvantex;" in runner.get("MimeType", ""), runner)
    namespace = {"m": "http://www.freedesktop.org/standards/shared-mime-info"}
    mime = ElementTree.parse(there("share/mime/packages/morvantex.xml")).getroot()
    kind = mime.find("m:mime-type", namespace)
    check("program files have their MIME type",
          kind is not None and kind.get("type") == "text/x-morvantex"
          and kind.find("m:glob", namespace).get("pattern") == "*.bas"
          and kind.find("m:sub-class-of", namespace).get("type") == "text/plain")
    # *.bas belongs to any other BASIC installed: the database built with
    # one that claims the name gives the name to it, and to this one without.
    for other, wanted in ((None, "text/x-morvantex"), ("text/x-basic", "text/x-basic")):
        with tempfile.TemporaryDirectory() as data:
            packages = os.path.join(data, "mime", "packages")
            os.makedirs(packages)
            shutil.copy(there("share/mime/packages/morvantex.xml"), packages)
            if other:
                with open(os.path.join(packages, "other-basic.xml"), "w") as out:
                    out.write('<?xml version="1.0"?><mime-info xmlns="http://www.freedesktop.org/'
                              f'standards/shared-mime-info"><mime-type type="{other}">'
                              '<glob pattern="*.bas"/></mime-type></mime-info>')
            subprocess.run(["update-mime-database", os.path.join(data, "mime")], check=True,
                           capture_output=True)
            globs = [line.strip().split(":") for line in open(os.path.join(data, "mime", "globs2"))
                     if not line.startswith("#")]
            best = max((int(weight), kind) for weight, kind, pattern, *rest in globs
                       if pattern == "*.bas")
            check(f"*.bas is {wanted} when {other or 'no other BASIC'} is installed",
                  best[1] == wanted, globs)
    copyright_text = open(there("share/doc/morvantex/copyright")).read()
    check("the copyright file is in the machine-readable format",
          copyright_text.startswith("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/")
          and "Files: *" in copyright_text and "License:" in copyright_text, copyright_text)
    # The package makes the editor the default for program files (the
    # system-wide list that xdg-mime and the desktops read), and takes it back.
    with open(os.path.join(build_dir, "CPackConfig.cmake")) as config:
        extra = re.search(r'CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA "([^"]*)"', config.read())
    scripts = {os.path.basename(path): path for path in (extra.group(1).split(";") if extra else [])}
    check("the package runs scripts when installed and removed", {"postinst", "postrm"} <= set(scripts), extra)
    if {"postinst", "postrm"} <= set(scripts):
        home = os.path.join(prefix, "home")

        def package_scripts(system, *actions):
            env = dict(os.environ, DPKG_ROOT=system, XDG_CONFIG_HOME=home,
                       XDG_CONFIG_DIRS=os.path.join(system, "etc", "xdg"), XDG_DATA_DIRS=there("share"))
            env.pop("XDG_CURRENT_DESKTOP", None)
            for script, argument in actions:
                subprocess.run(["sh", scripts[script], argument], env=env, check=True)
            return subprocess.run(["xdg-mime", "query", "default", "text/x-morvantex"], env=env,
                                  capture_output=True, text=True).stdout.strip()

        entry = b"text/x-morvantex=morvantex-editor.desktop"
        # The list as the machine had it (None: none), where it lies (a link
        # to another file), whether xdg-mime can read it (CR LF it cannot),
        # and what it must hold once the package is installed.
        cases = [
            ("another section", b"[Added Associations]\ntext/plain=gvim.desktop\n", None, True,
             b"[Added Associations]\ntext/plain=gvim.desktop\n[Default Applications]\n" + entry + b"\n"),
            ("a list without a final line break", b"[Added Associations]\ntext/plain=gvim.desktop", None, True,
             b"[Added Associations]\ntext/plain=gvim.desktop\n[Default Applications]\n" + entry + b"\n"),
            ("CR LF line ends", b"[Default Applications]\r\ntext/plain=gvim.desktop\r\n", None, False,
             b"[Default Applications]\r\n" + entry + b"\r\ntext/plain=gvim.desktop\r\n"),
            ("a symbolic link", b"[Default Applications]\ntext/plain=gvim.desktop\n", "../shared/mimeapps.list",
             True, b"[Default Applications]\n" + entry + b"\ntext/plain=gvim.desktop\n"),
            ("only the section header", b"[Default Applications]\n", None, True,
             b"[Default Applications]\n" + entry + b"\n"),
            ("the administrator's own default", b"[Default Applications]\ntext/x-morvantex=other.desktop\n",
             None, False, b"[Default Applications]\ntext/x-morvantex=other.desktop\n"),
            ("no list", None, None, True, b"[Default Applications]\n" + entry + b"\n"),
        ]
        for number, (name, before, link, readable, installed) in enumerate(cases):
            system = os.path.join(prefix, f"root{number}")
            listed = os.path.join(system, "etc", "xdg", "mimeapps.list")
            os.makedirs(os.path.dirname(listed))
            held = os.path.join(os.path.dirname(listed), link) if link else listed
            if before is not None:
                os.makedirs(os.path.dirname(held), exist_ok=True)
                with open(held, "wb") as out:
                    out.write(before)
            if link:
                os.symlink(link, listed)
            default = package_scripts(system, ("postinst", "configure"), ("postinst", "configure"))
            with open(held, "rb") as file:
                now = file.read()
            check(f"installed over {name}, the list holds the default and the rest as it was",
                  now == installed and (not readable or default.endswith(".desktop")), (now, default))
            if readable and b"other.desktop" not in installed:
                check(f"installed over {name}, program files open in the editor",
                      default == "morvantex-editor.desktop", default)
            package_scripts(system, ("postrm", "remove"), ("postrm", "purge"))
            kept = open(held, "rb").read() if os.path.exists(held) else None
            check(f"removed, the list of {name} is as it was", kept == before, (kept, before))
            check(f"removed, the list of {name} is still where it was",
                  not link or os.path.islink(listed), os.listdir(os.path.dirname(listed)))
    sizes = {size: png_size(there(f"share/icons/hicolor/{size}x{size}/apps/morvantex.png"))
             for size in (16, 32, 48, 64, 128, 256)}
    check("the icon comes in every size", all(value == (size, size) for size, value in sizes.items()), sizes)
    ElementTree.parse(there("share/icons/hicolor/scalable/apps/morvantex.svg"))
    for tool in TOOLS:
        page = open(there("share/man/man1", f"{tool}.1"), encoding="utf-8").read()
        check(f"the manual page of {tool} names it", ".TH" in page and tool in page.replace("\\-", "-"))

    # The same version and commit from every executable.
    lines = {tool: subprocess.run([there("bin", tool), "--version"], capture_output=True, text=True,
                                  timeout=60).stdout.strip() for tool in TOOLS}
    versions = {line.split(" ", 1)[1] if " " in line else line for line in lines.values()}
    check("every executable prints one version and commit",
          len(versions) == 1 and all(re.fullmatch(r"\S+ \(commit \S+\)", v) for v in versions), lines)
    # A commit of the source's history (the build may be older than the tree).
    commit = next(iter(versions)).split("(commit ")[-1].rstrip(")").removesuffix("-dirty")
    if os.path.exists(os.path.join(source_dir, ".git")) and commit != "unknown":
        known = subprocess.run(["git", "-C", source_dir, "rev-parse", "--verify", "--quiet", commit + "^{commit}"],
                               capture_output=True, text=True)
        check("the commit is one of the source's", known.returncode == 0, (commit, known.stderr))

    # The installed run-time loads its windowed half from ../lib/morvantex,
    # with the build tree out of reach.
    with tempfile.TemporaryDirectory() as work:
        program = os.path.join(work, "window.bas")
        with open(program, "w") as file:
            file.write('BUTTON 1\nCAPTION 1, "ok"\nPRINT CAPTION$(1)\nTERMINATE\n')
        mounts = f"mount -t tmpfs tmpfs '{build_dir}'"
        probe = subprocess.run(["unshare", "-m", "--propagation", "private", "sh", "-c", mounts],
                               capture_output=True)
        if probe.returncode != 0:
            skipped.append("the installed run-time with the build tree hidden")
        else:
            run = subprocess.run(["unshare", "-m", "--propagation", "private", "sh", "-c",
                                  f'{mounts} && exec "$@"', "hidden", there("bin", "morvantex-cli"), program],
                                 capture_output=True, text=True, timeout=120,
                                 env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
            check("the installed run-time finds its modules with the build tree hidden",
                  run.returncode == 0 and run.stdout.strip() == "ok", (run.returncode, run.stdout, run.stderr))

if skipped and not checks.failures:
    print(f"skipped: {skipped}")
    sys.exit(SKIP)
finish()
