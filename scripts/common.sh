# Shared by the set-up scripts: package installation and the build directories.
# shellcheck shell=bash

MORVANTEX_SOURCE="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Debian 12 packages the build, the run-time and the tests need.
MORVANTEX_PACKAGES=(
  cmake
  g++
  clang
  libclang-rt-14-dev
  pkg-config
  ninja-build
  ccache
  nlohmann-json3-dev
  neovim
  npm
  python3
  qt6-base-dev
  qt6-l10n-tools
  qt6-charts-dev
  qt6-multimedia-dev
  libqt6opengl6-dev
  libgl-dev
  libegl-dev
  libglu1-mesa-dev
  libassimp-dev
  libqscintilla2-qt6-dev
  libgtest-dev
  libzip-dev
  libfluidsynth-dev
  fluid-soundfont-gm
  gstreamer1.0-plugins-base
  gstreamer1.0-plugins-good
  zip
  unzip
  xvfb
  xauth
  libreoffice-calc
  python3-uno
  dpkg-dev
  file
  xdg-utils
  shared-mime-info
  openbox
  x11-utils
)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_packages() {
  local missing=()
  local package
  for package in "${MORVANTEX_PACKAGES[@]}"; do
    # Node.js from another source brings its own npm, which Debian's npm
    # package conflicts with: the command is what the tests need.
    if [ "$package" = npm ] && command -v npm >/dev/null 2>&1; then
      continue
    fi
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$package")
    fi
  done
  if [ "${#missing[@]}" -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
      "${missing[@]}"
  fi
}

# Build trees live outside the clone so that later runs (and CI on the same
# machine) reuse them; ccache shares objects between clones.
build_root() {
  local key
  key="$(printf '%s' "$MORVANTEX_SOURCE" | md5sum | cut -c1-12)"
  echo "${MORVANTEX_BUILD_ROOT:-${XDG_CACHE_HOME:-$HOME/.cache}/morvantex-build}/$key"
}

# configure_and_build DIR [CMAKE OPTIONS...] [-- TARGETS...]: every target
# unless some are named after "--".
configure_and_build() {
  local dir="$1"
  shift
  local options=()
  while [ "$#" -gt 0 ] && [ "$1" != "--" ]; do
    options+=("$1")
    shift
  done
  [ "$#" -gt 0 ] && shift
  # Objects are shared between build folders (the package's, the sanitizer's,
  # other clones') only when the folder is no part of their key.
  export CCACHE_BASEDIR="$MORVANTEX_SOURCE" CCACHE_NOHASHDIR=1
  cmake -S "$MORVANTEX_SOURCE" -B "$dir" -G Ninja "${options[@]}" >/dev/null
  if [ "$#" -gt 0 ]; then
    cmake --build "$dir" -j2 --target "$@"
  else
    cmake --build "$dir" -j2
  fi
}
