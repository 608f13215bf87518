#!/bin/sh
# Installs the BASIC interpreters Debian packages, Lua 5.4 and valgrind, and runs the benchmarks
# against a built morvantex-cli: bench/run.sh PATH/TO/morvantex-cli [--runs N]
set -e
cli=${1:?usage: bench/run.sh PATH/TO/morvantex-cli [--runs N]}
shift
if [ "$(id -u)" -eq 0 ]; then as_root=""; else as_root="sudo"; fi
$as_root apt-get install -y -q gambas3-scripter brandy yabasic bwbasic lua5.4 valgrind time >/dev/null
exec python3 "$(dirname "$0")/run_bench.py" --cli "$cli" "$@"
