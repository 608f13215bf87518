#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the full build, then
# the core and its unit tests under the address and undefined sanitizers.
set -euo pipefail
source "$(dirname "$0")/common.sh"

install_packages
root="$(build_root)"

echo "== build: $root/main"
configure_and_build "$root/main" -DCMAKE_BUILD_TYPE=RelWithDebInfo
echo "== tests"
xvfb-run -a -s "-screen 0 1024x768x24" \
  ctest --test-dir "$root/main" --output-on-failure -j2 --timeout 600

echo "== sanitizer build of the core: $root/sanitize"
configure_and_build "$root/sanitize" -DCMAKE_BUILD_TYPE=Debug -DMORVANTEX_CORE_ONLY=ON \
  -DMORVANTEX_SANITIZE=ON
echo "== sanitizer tests"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$root/sanitize" --output-on-failure -j2 -L unit --timeout 600
