#!/usr/bin/env bash
# Installs what is missing, builds for the installed layout and makes the
# Debian package morvantex_VERSION_amd64.deb in the current folder (or in the
# folder named). Install it with: sudo apt-get install ./morvantex_*_amd64.deb
set -euo pipefail
source "$(dirname "$0")/common.sh"

out="$(cd "${1:-.}" && pwd)"
install_packages
root="$(build_root)"
# The same flags as the main build (the compiler cache serves both); the
# package's files are stripped when it is made.
configure_and_build "$root/package" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_INSTALL_PREFIX=/usr -DMORVANTEX_PACKAGE_BUILD=ON
rm -f "$root"/package/morvantex_*.deb
(cd "$root/package" && cpack -G DEB >/dev/null)
cp "$root"/package/morvantex_*_amd64.deb "$out/"
ls "$out"/morvantex_*_amd64.deb
