#!/usr/bin/env python3
"""Runs the benchmark programs on morvantex-cli, on the BASIC interpreters
Debian packages and on Lua 5.4, checks that every checksum agrees, and prints
medians of CPU time (and of wall time), statements per second, ratios against
each peer and peak memory; with --callgrind also instructions per statement.

A run that fails (an exit status other than 0, no checksum, a checksum that
differs from the one the interpreter gave in a good run, or no instructions
counted) is retried; one that keeps failing is reported as failed, never
shown as a figure.

Usage: bench/run_bench.py [--runs N] [--cli PATH]   (bench/run.sh installs the peers)
"""
import argparse
import hashlib
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # no __pycache__ beside the benchmarks
import generate_bigprog  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
PROGRAMS = os.path.join(HERE, "programs")

# Each benchmark: the number that sizes it (its first occurrence in every
# version is the count --callgrind-scale changes; None: not scaled) and the
# statements executed (loop bodies and loop statements) at a given size.
# The sizes make the fastest peer work for half a second or more, so that
# starting an interpreter weighs a few per cent at most.
BENCHMARKS = {
    "intloop": (36000000, lambda n: n * 2),
    "real": (5000, lambda n: n * (5000 * 2 + 1)),
    "gosub": (20000, lambda n: 1000 * 2 + n * (1000 * 4 + 1)),
    "strings": (9000000, lambda n: n * 3),
    "whilesub": (10000000, lambda n: n * 4),
    "array2d": (1500, lambda n: n * (2 * (100 * (100 * 2 + 1) + 1) + 1)),
    "realmath": (12000000, lambda n: n * 3),
    "textfuncs": (2400000, lambda n: n * 4),
    "game": (45000, lambda n: 100 * 5 + n * (100 * 6 + 1)),
    # WHILE, SELECT, the case's statement, two counters: six VM steps a turn.
    "dispatch": (3000000, lambda n: (n * 6 + 3) * 5),
    # Trial division and digit sums do not grow in proportion to the count:
    # the statements were counted at both sizes.
    "modloop": (600000, lambda n: {600000: 114076655, 60000: 5362970}[n]),
    "particles": (100000, lambda n: n * (100 * 7 + 2) + n // 1000 * (100 * 2 + 2)),
    # The insertion sort's shifts depend on each round's numbers: the
    # average of the twelve rounds (100 075 737 statements in all).
    "sortsieve": (12, lambda n: n * 100075737 // 12),
    "search": (200, lambda n: n * (1 + 5000 * 2 + 300 * 4 + 1)),
    "printlines": (1000000, lambda n: n * 2),
    "filerw": (1000000, lambda n: n * (2 + 5) + 8),
    "bigprog": (None, lambda n: generate_bigprog.statements()),
}

# Programs whose checksum is their whole output (a digest of its lines), not
# the last number they print.
OUTPUT_CHECKSUM = {"printlines"}

# Programs written at run time by a generator into the work folder.
GENERATED = {"bigprog": generate_bigprog.write}

# Peers that cannot run a benchmark at all, and why (they are reported so).
CANNOT = {
    ("bigprog", "gbs3"): "stops compiling a script of more than about 1 500 procedures",
    ("bigprog", "yabasic"): "over 4 minutes (1 000 subs 0.23 s, 3 000 subs 8.7 s)",
    ("bigprog", "brandy"): "line numbers end at 65 279",
    ("printlines", "brandy"): "PRINT goes to its own screen, not to standard output",
    ("printlines", "bwbasic"): "its banner and prompt are part of its output",
    ("search", "bwbasic"): "its texts stop at 5 000 characters",
}

# Peers that are far slower run once per benchmark, not once per round.
SLOW_PEERS = {"bwbasic"}

# The peers whose time ours is divided by in the table.
RATIO_PEERS = ("gbs3", "yabasic", "brandy", "lua")

# Interpreters whose instructions are counted with --callgrind.
COUNTED = ("morvantex", "gbs3", "lua")

TRIES = 3


def peers(work):
    def brandy(program):
        return (["brandy", "-quit", program], os.path.join(work, "brandy-out.txt"))
    return {
        "gbs3": (".gbs", lambda p: (["gbs3", p], None)),
        "brandy": (".bbc", brandy),
        "yabasic": (".yab", lambda p: (["yabasic", p], None)),
        "bwbasic": (".bw", lambda p: (["bwbasic", p], None)),
        "lua": (".lua", lambda p: (["lua5.4", p], None)),
    }


PEER_COMMANDS = {"lua": "lua5.4"}


def environment():
    return dict(os.environ, SDL_VIDEODRIVER="dummy", QT_QPA_PLATFORM="offscreen")


def checksum_of(text, whole_output):
    if whole_output:
        lines = "\n".join(line.rstrip() for line in text.replace("\r\n", "\n").splitlines())
        return float(int(hashlib.md5(lines.encode()).hexdigest()[:12], 16))
    numbers = [w for w in text.split() if w.replace(".", "", 1).replace("E", "", 1).replace("e", "", 1)
               .replace("+", "").replace("-", "").isdigit()]
    return float(numbers[-1]) if numbers else None


class Run:
    def __init__(self, cpu, wall, checksum, status):
        self.cpu, self.wall, self.checksum, self.status = cpu, wall, checksum, status

    def failure(self, expected=None):
        """Why the run does not count, or None when it does."""
        if self.status != 0:
            return f"exit status {self.status}"
        if self.checksum is None:
            return "no checksum in its output"
        if expected is not None and not same(self.checksum, expected):
            return f"checksum {self.checksum} instead of {expected}"
        return None


def same(a, b):
    return abs(a - b) <= 1e-9 * abs(b)


def run_once(command, out_file, cwd, whole_output=False):
    """One run: CPU time (user + system of the process and of the children it
    waited for: gbs3 compiles in a child), wall time and checksum."""
    if out_file and os.path.exists(out_file):
        os.remove(out_file)
    start = time.perf_counter()
    try:
        process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                   stdin=subprocess.DEVNULL, cwd=cwd, env=environment())
    except OSError:
        # The interpreter's file is being replaced (a rebuild): a failed try.
        time.sleep(1)
        return Run(0.0, 0.0, None, -1)
    output = process.stdout.read()
    _, status, usage = os.wait4(process.pid, 0)
    process.returncode = os.waitstatus_to_exitcode(status)
    elapsed = time.perf_counter() - start
    if out_file:
        text = open(out_file).read() if os.path.exists(out_file) else ""
    else:
        text = output.decode(errors="replace")
    return Run(usage.ru_utime + usage.ru_stime, elapsed, checksum_of(text, whole_output),
               process.returncode)


def run_checked(command, out_file, cwd, whole_output, expected):
    """A run, retried while it fails; the last failure when every try failed."""
    for _ in range(TRIES):
        run = run_once(command, out_file, cwd, whole_output)
        if run.failure(expected) is None:
            return run
    return run


def peak_memory(command, out_file, cwd):
    """Peak resident memory in MB, or None when the run failed. Measured by
    /usr/bin/time, a small process: a child forked from this script would
    count the script's own pages as its peak (the high-water mark survives exec)."""
    report = os.path.join(cwd, "peak.txt")
    run = run_once(["/usr/bin/time", "-f", "%M", "-o", report] + command, out_file, cwd)
    try:
        with open(report) as lines:
            return int(lines.read().split()[-1]) / 1024 if run.status == 0 else None
    except (OSError, ValueError, IndexError):
        return None


def instructions(command, out_file, cwd, whole_output, expected):
    """User-space instructions of one run (valgrind's callgrind, every process
    the interpreter starts counted: gbs3 compiles and runs in children), less
    those of starting the interpreter and printing one line (an empty program).
    None when no try gave a whole run: a run that stops early under valgrind
    (gbs3 has) gives a wrong checksum or a count of nothing."""
    def count(cmd, check):
        folder = tempfile.mkdtemp(dir=cwd)
        if out_file and os.path.exists(out_file):
            os.remove(out_file)
        process = subprocess.run(["valgrind", "--tool=callgrind", "--trace-children=yes",
                                  f"--callgrind-out-file={folder}/callgrind.%p.out"] + cmd,
                                 stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                 stdin=subprocess.DEVNULL, cwd=cwd, env=environment())
        total = 0
        for name in os.listdir(folder):
            with open(os.path.join(folder, name)) as lines:
                for line in lines:
                    if line.startswith("summary:"):
                        total += int(line.split()[1])
                        break
        shutil.rmtree(folder)
        if process.returncode != 0 or total <= 0:
            return None
        if check:
            if out_file:
                text = open(out_file).read() if os.path.exists(out_file) else ""
            else:
                text = process.stdout.decode(errors="replace")
            got = checksum_of(text, whole_output)
            if got is None or not same(got, expected):
                return None
        return total
    program = command[-1]
    suffix = os.path.splitext(program)[1]
    empty = os.path.join(cwd, "empty" + suffix)
    with open(empty, "w") as text:
        text.write({".gbs": "Print 1\n", ".lua": "print(1)\n"}.get(suffix, "PRINT 1\n"))
    # A first run leaves gbs3's compiled script in its cache, as in the timed runs.
    for cmd in (command, command[:-1] + [empty]):
        subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       stdin=subprocess.DEVNULL, cwd=cwd, env=environment())
    for _ in range(TRIES):
        full = count(command, True)
        base = count(command[:-1] + [empty], False)
        if full is not None and base is not None:
            return full - base
    return None


def scaled_copy(path, folder, size, factor):
    """A copy of a program whose sizing number (its first occurrence) is
    multiplied by factor; the copy's path and the new size."""
    new_size = max(1, round(size * factor))
    with open(path) as text:
        source = text.read()
    pattern = re.compile(r"(?<![\w.])" + str(size) + r"(?![\w.])")
    if not pattern.search(source):
        raise SystemExit(f"{path}: its size {size} is not written in it")
    target = os.path.join(folder, os.path.basename(path))
    with open(target, "w") as text:
        text.write(pattern.sub(str(new_size), source, count=1))
    return target, new_size


def program_paths(name, work):
    """suffix -> program path for a benchmark (generated ones into work)."""
    if name in GENERATED:
        folder = os.path.join(work, "generated")
        os.makedirs(folder, exist_ok=True)
        return GENERATED[name](folder)
    paths = {}
    for suffix in (".bas", ".gbs", ".bbc", ".yab", ".bw", ".lua"):
        path = os.path.join(PROGRAMS, name + suffix)
        if os.path.exists(path):
            paths[suffix] = path
    return paths


def commands_for(name, paths, wanted_peers, cli, work):
    commands = {"morvantex": ([cli, paths[".bas"]], None)}
    skipped = {}
    for peer, (suffix, make) in peers(work).items():
        if peer not in wanted_peers or not shutil.which(PEER_COMMANDS.get(peer, peer)):
            continue
        if (name, peer) in CANNOT:
            skipped[peer] = CANNOT[(name, peer)]
        elif suffix in paths:
            commands[peer] = make(paths[suffix])
    return commands, skipped


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--cli", default=shutil.which("morvantex-cli") or "morvantex-cli")
    parser.add_argument("--peers", default="gbs3,brandy,yabasic,bwbasic,lua",
                        help="comma-separated peers to run (default: all five)")
    parser.add_argument("--only", default="", help="comma-separated benchmarks (default: all)")
    parser.add_argument("--callgrind", action="store_true",
                        help="also count instructions per statement (valgrind) for morvantex, gbs3 and lua")
    parser.add_argument("--callgrind-only", action="store_true",
                        help="count instructions without timing the benchmarks")
    parser.add_argument("--callgrind-scale", type=float, default=1.0,
                        help="run the counted programs at this fraction of their size (e.g. 0.1)")
    args = parser.parse_args()
    wanted_peers = set(args.peers.split(","))
    wanted = [b for b in BENCHMARKS if not args.only or b in args.only.split(",")]
    failed = False
    with tempfile.TemporaryDirectory() as work:
        table = []
        counts = []
        for name in wanted:
            size, statements_at = BENCHMARKS[name]
            statements = statements_at(size)
            whole_output = name in OUTPUT_CHECKSUM
            paths = program_paths(name, work)
            commands, skipped = commands_for(name, paths, wanted_peers, args.cli, work)
            runs = {who: [] for who in commands}
            broken = {}
            if not args.callgrind_only:
                # Round by round, each interpreter once: a burst of load on a
                # shared machine then falls on all of them, not on one alone.
                for round_number in range(args.runs):
                    for who, (command, out_file) in commands.items():
                        if who in broken or (who in SLOW_PEERS and round_number > 0):
                            continue
                        expected = runs[who][0].checksum if runs[who] else None
                        run = run_checked(command, out_file, work, whole_output, expected)
                        why = run.failure(expected)
                        if why:
                            broken[who] = why
                        else:
                            runs[who].append(run)
            expected = {who: r[0].checksum for who, r in runs.items() if r}
            if args.callgrind or args.callgrind_only:
                by_who = {}
                for who in COUNTED:
                    if who not in commands:
                        continue
                    command, out_file = commands[who]
                    counted_statements = statements
                    if args.callgrind_scale != 1.0 and size is not None:
                        folder = os.path.join(work, "scaled")
                        os.makedirs(folder, exist_ok=True)
                        program, new_size = scaled_copy(command[-1], folder, size, args.callgrind_scale)
                        command = command[:-1] + [program]
                        counted_statements = statements_at(new_size)
                    reference = run_checked(command, out_file, work, whole_output, None)
                    total = None
                    if reference.failure() is None:
                        total = instructions(command, out_file, work, whole_output, reference.checksum)
                    by_who[who] = None if total is None else total / counted_statements
                counts.append((name, by_who))
            if args.callgrind_only:
                continue
            reference = expected.get("morvantex")
            for who, checksum in expected.items():
                if reference is None or not same(checksum, reference):
                    print(f"checksum mismatch in {name}: {who} gave {checksum}, morvantex {reference}")
                    failed = True
            for who, why in broken.items():
                print(f"{name}: {who} failed ({why}) in every one of {TRIES} tries")
                failed = True
            for who, why in skipped.items():
                print(f"{name}: {who} sits out: {why}")
            cpu = {who: statistics.median(r.cpu for r in rs) for who, rs in runs.items() if rs}
            for who, (command, out_file) in commands.items():
                if who not in cpu:
                    table.append((name, who, None, None, None, {}, None))
                    continue
                wall = statistics.median(r.wall for r in runs[who])
                ratios = {peer: cpu[who] / cpu[peer] for peer in RATIO_PEERS
                          if peer in cpu and peer != who} if who == "morvantex" else {}
                table.append((name, who, cpu[who], wall, statements / cpu[who], ratios,
                              peak_memory(command, out_file, work)))
        if table:
            print(f"{'benchmark':10} {'interpreter':10} {'CPU ms':>9} {'wall ms':>9} {'stmts/s':>11} "
                  f"{'peak MB':>8}  ours / peer (CPU time)")
            for name, who, seconds, wall, rate, ratios, memory in table:
                if seconds is None:
                    print(f"{name:10} {who:10} {'failed':>9}")
                    continue
                shown = "  ".join(f"{peer} {ratio:.2f}" for peer, ratio in ratios.items())
                memory_text = f"{memory:8.1f}" if memory is not None else f"{'-':>8}"
                print(f"{name:10} {who:10} {seconds * 1000:9.0f} {wall * 1000:9.0f} {rate:11.0f} "
                      f"{memory_text}  {shown}")
            print("(ours / peer: morvantex's CPU time divided by the peer's; below 1 is faster)")
        if counts:
            scale = f" (programs at {args.callgrind_scale} of their size)" if args.callgrind_scale != 1.0 else ""
            print(f"instructions per statement{scale}; Lua's numbers are not rounded to 15 digits as ours are")
            for name, by_who in counts:
                shown = "  ".join(f"{who} {'failed' if n is None else f'{n:7.0f}'}"
                                  for who, n in by_who.items())
                print(f"{name:10} {shown}")
                if any(n is None for n in by_who.values()):
                    failed = True
        if not args.callgrind_only:
            # The peers have no timers: the event benchmark runs on morvantex alone.
            events = run_checked([args.cli, os.path.join(PROGRAMS, "events.bas")], None, work, False, None)
            if events.failure():
                print(f"events: failed ({events.failure()}) in every one of {TRIES} tries")
                failed = True
            else:
                print(f"events: a 1 ms TIMER's handler ran {events.checksum:.0f} times in one second of PAUSE")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
