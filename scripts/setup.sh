#!/usr/bin/env bash
# Installs what the build and the tests need on Debian 12 (as root), then configures and builds.
# Usage: scripts/setup.sh [BUILD_DIR [TARGET...]]   (default: build, every target)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
[ $# -gt 0 ] && shift
targets=()
for t in "$@"; do targets+=(--target "$t"); done

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev libicu-dev
  libx11-dev libxext-dev libxtst-dev libxi-dev
  xvfb openbox xdotool x11-utils imagemagick fonts-dejavu-core
  libbenchmark-dev clang libclang-rt-14-dev
  qt6-tools-dev qt6-tools-dev-tools libqt6sql6-sqlite
  dbus mpv mpv-mpris ffmpeg xcompmgr picom fonts-wine
  desktop-file-utils appstream dpkg-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "setup: these Debian packages are missing and installing them needs root: ${missing[*]}" >&2
    exit 1
  fi
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq || { echo "setup: apt-get update failed" >&2; exit 1; }
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null \
    || { echo "setup: apt-get install failed for: ${missing[*]}" >&2; exit 1; }
fi

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null \
  || { echo "setup: CMake could not configure the build in $build" >&2; exit 1; }
cmake --build "$build" "${targets[@]}" || { echo "setup: the build failed" >&2; exit 1; }
