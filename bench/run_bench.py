#!/usr/bin/env python3
"""Runs the benchmark programs on morvantex-cli and on the BASIC interpreters
Debian packages, checks that every checksum agrees, and prints medians,
statements per second, ratios against the fastest peer and peak memory.

Usage: bench/run_bench.py [--runs N] [--cli PATH]   (bench/run.sh installs the peers)
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
PROGRAMS = os.path.join(HERE, "programs")

# Statements executed by each benchmark (loop bodies and loop statements).
# The sizes make the fastest peer work for half a second or more, so that
# starting an interpreter weighs a few per cent at most.
BENCHMARKS = {
    "intloop": 36000000 * 2,
    "real": 5000 * (5000 * 2 + 1),
    "gosub": 1000 * 2 + 20000 * (1000 * 4 + 1),
    "strings": 9000000 * 3,
    "whilesub": 10000000 * 4,
    "array2d": 1500 * (2 * (100 * (100 * 2 + 1) + 1) + 1),
    "realmath": 12000000 * 3,
    "textfuncs": 2400000 * 4,
    "game": 100 * 5 + 45000 * (100 * 6 + 1),
}

# Peers that are far slower run once per benchmark, not once per round.
SLOW_PEERS = {"bwbasic"}


def peers(work):
    def brandy(program):
        return (["brandy", "-quit", program], os.path.join(work, "brandy-out.txt"))
    return {
        "gbs3": (".gbs", lambda p: (["gbs3", p], None)),
        "brandy": (".bbc", brandy),
        "yabasic": (".yab", lambda p: (["yabasic", p], None)),
        "bwbasic": (".bw", lambda p: (["bwbasic", p], None)),
    }


def run_once(command, out_file, cwd):
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", QT_QPA_PLATFORM="offscreen")
    if out_file and os.path.exists(out_file):
        os.remove(out_file)
    start = time.perf_counter()
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                               stdin=subprocess.DEVNULL, cwd=cwd, env=env)
    output = process.stdout.read()
    process.wait()
    elapsed = time.perf_counter() - start
    text = open(out_file).read() if out_file else output.decode(errors="replace")
    numbers = [w for w in text.split() if w.replace(".", "", 1).replace("E", "", 1).replace("e", "", 1)
               .replace("+", "").replace("-", "").isdigit()]
    checksum = float(numbers[-1]) if numbers else None
    return elapsed, checksum


def peak_memory(command, out_file, cwd):
    """Peak resident memory in MB. Measured by /usr/bin/time, a small process:
    a child forked from this script would count the script's own pages as its
    peak (the high-water mark survives exec)."""
    report = os.path.join(cwd, "peak.txt")
    run_once(["/usr/bin/time", "-f", "%M", "-o", report] + command, out_file, cwd)
    with open(report) as lines:
        return int(lines.read().split()[-1]) / 1024


def instructions(command, out_file, cwd):
    """User-space instructions of one run (valgrind's callgrind, every process
    the interpreter starts counted: gbs3 compiles and runs in children), less
    those of starting the interpreter and printing one line (an empty program)."""
    def count(cmd):
        folder = tempfile.mkdtemp(dir=cwd)
        subprocess.run(["valgrind", "--tool=callgrind", "--trace-children=yes",
                        f"--callgrind-out-file={folder}/callgrind.%p.out"] + cmd,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, cwd=cwd)
        total = 0
        for name in os.listdir(folder):
            with open(os.path.join(folder, name)) as lines:
                for line in lines:
                    if line.startswith("summary:"):
                        total += int(line.split()[1])
                        break
        shutil.rmtree(folder)
        return total
    program = command[-1]
    suffix = os.path.splitext(program)[1]
    empty = os.path.join(cwd, "empty" + suffix)
    with open(empty, "w") as text:
        text.write({".bas": "PRINT 1\n", ".gbs": "Print 1\n"}.get(suffix, "PRINT 1\n"))
    # A first run leaves gbs3's compiled script in its cache, as in the timed runs.
    for cmd in (command, command[:-1] + [empty]):
        subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, cwd=cwd)
    return count(command) - count(command[:-1] + [empty])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--cli", default=shutil.which("morvantex-cli") or "morvantex-cli")
    parser.add_argument("--peers", default="gbs3,brandy,yabasic,bwbasic",
                        help="comma-separated peers to run (default: all four)")
    parser.add_argument("--only", default="", help="comma-separated benchmarks (default: all)")
    parser.add_argument("--callgrind", action="store_true",
                        help="also count instructions per statement (valgrind) for morvantex and gbs3")
    args = parser.parse_args()
    wanted_peers = set(args.peers.split(","))
    wanted = [b for b in BENCHMARKS if not args.only or b in args.only.split(",")]
    failed = False
    with tempfile.TemporaryDirectory() as work:
        table = []
        counts = []
        for name in wanted:
            statements = BENCHMARKS[name]
            commands = {"morvantex": ([args.cli, os.path.join(PROGRAMS, name + ".bas")], None)}
            for peer, (suffix, make) in peers(work).items():
                program = os.path.join(PROGRAMS, name + suffix)
                if peer in wanted_peers and shutil.which(peer) and os.path.exists(program):
                    commands[peer] = make(program)
            # Round by round, each interpreter once: a burst of load on a
            # shared machine then falls on all of them, not on one alone.
            runs = {who: [] for who in commands}
            for round_number in range(args.runs):
                for who, (command, out_file) in commands.items():
                    if who in SLOW_PEERS and round_number > 0:
                        continue
                    runs[who].append(run_once(command, out_file, work))
            if args.callgrind:
                counts.append((name, statements,
                               {who: instructions(*commands[who], work)
                                for who in ("morvantex", "gbs3") if who in commands}))
            results = {}
            for who, (command, out_file) in commands.items():
                results[who] = (statistics.median(r[0] for r in runs[who]), runs[who][0][1],
                                peak_memory(command, out_file, work))
            reference = results["morvantex"][1]
            for who, (_, checksum, _) in results.items():
                if checksum is None or reference is None or abs(checksum - reference) > 1e-9 * abs(reference):
                    print(f"checksum mismatch in {name}: {who} gave {checksum}, morvantex {reference}")
                    failed = True
            peer_times = [t for who, (t, _, _) in results.items() if who != "morvantex"]
            fastest = min(peer_times) if peer_times else None
            for who, (seconds, _, memory) in results.items():
                ratio = f"{seconds / fastest:7.2f}" if fastest else "      -"
                table.append((name, who, seconds, statements / seconds, ratio, memory))
        print(f"{'benchmark':10} {'interpreter':10} {'median ms':>10} {'stmts/s':>12} {'vs fastest peer':>16} {'peak MB':>8}")
        for name, who, seconds, rate, ratio, memory in table:
            print(f"{name:10} {who:10} {seconds * 1000:10.2f} {rate:12.0f} {ratio:>16} {memory:8.1f}")
        print("(vs fastest peer: the run's time divided by the fastest other interpreter's; below 1 is faster)")
        if counts:
            print(f"{'benchmark':10} {'instructions per statement':>28}")
            for name, statements, by_who in counts:
                shown = "  ".join(f"{who} {total / statements:7.0f}" for who, total in by_who.items())
                print(f"{name:10} {shown}")
        # The peers have no timers: the event benchmark runs on morvantex alone.
        _, ticks = run_once([args.cli, os.path.join(PROGRAMS, "events.bas")], None, work)
        print(f"events: a 1 ms TIMER's handler ran {ticks:.0f} times in one second of PAUSE")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
