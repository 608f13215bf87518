#!/usr/bin/env bash
# Installs what is missing, builds the run-time and runs a program in its
# window (examples/hello.bas unless another program is named).
set -euo pipefail
source "$(dirname "$0")/common.sh"

program="${1:-$MORVANTEX_SOURCE/examples/hello.bas}"
if [ ! -f "$program" ]; then
  echo "No such program: $program" >&2
  exit 2
fi
# The program runs from its own folder, where its files (models, pictures) lie.
folder="$(cd "$(dirname "$program")" && pwd)"
program="$folder/$(basename "$program")"
install_packages
root="$(build_root)"
configure_and_build "$root/main" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cd "$folder"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: the window opens on a virtual display (Ctrl+C to stop)."
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$root/main/app/morvantex" "$program"
fi
exec "$root/main/app/morvantex" "$program"
