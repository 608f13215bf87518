#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the full build, then
# the core, its unit tests and the program tests under the address and
# undefined sanitizers, then a minute of each fuzz target on its corpus.
set -euo pipefail
source "$(dirname "$0")/common.sh"

install_packages
root="$(build_root)"

echo "== build: $root/main"
configure_and_build "$root/main" -DCMAKE_BUILD_TYPE=RelWithDebInfo
echo "== tests"
xvfb-run -a -s "-screen 0 1024x768x24" \
  ctest --test-dir "$root/main" --output-on-failure -j2 --timeout 600

echo "== sanitizer build: $root/sanitize"
# The core and its unit tests, and the terminal run-time with its windowed
# and media modules for the program tests.
configure_and_build "$root/sanitize" -DCMAKE_BUILD_TYPE=Debug -DMORVANTEX_SANITIZE=ON -- \
  morvantex_unit_tests number_text_differential morvantex-cli morvantex_desktop_module \
  morvantex_media inpout32 morvantex_test_library recording_inpout
echo "== sanitizer tests"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$root/sanitize" --output-on-failure -j2 -L unit --timeout 600
# Qt keeps some allocations until exit: leaks are not checked under it. The
# tests that need the windowed executables, the packer, the install, the
# protocol servers or the editor grammars run in the full build only.
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
  xvfb-run -a -s "-screen 0 1024x768x24" \
  ctest --test-dir "$root/sanitize" --output-on-failure -j2 --timeout 900 \
  -R '^program\.' -E '^program\.(cli_contract|link|debug_link|examples|spreadsheet|scene3d_images|media|midi_sound|man_pages|install|pack|language_server|debug_adapter|vscode|grammars)$'

echo "== fuzz targets, a minute each: $root/fuzz"
configure_and_build "$root/fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DMORVANTEX_CORE_ONLY=ON -DMORVANTEX_SANITIZE=ON -DMORVANTEX_FUZZ=ON -- \
  fuzz_preparation fuzz_program
for target in fuzz_preparation fuzz_program; do
  # New inputs go to a scratch folder; a crash input stays there and is named.
  scratch="$(mktemp -d)"
  "$root/fuzz/tests/$target" -max_total_time=60 -timeout=60 -artifact_prefix="$scratch/" \
    "$scratch" "$MORVANTEX_SOURCE/tests/fuzz/corpus"
  rm -rf "$scratch"
done
