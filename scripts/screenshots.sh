#!/usr/bin/env bash
# Makes the pictures in docs/screenshots: the main window, a show running over another window and
# the remote control, and the three menus opened. It runs the end-to-end and menu tests on its own X server (Xvfb with openbox), which
# drives the real program and saves what it sees.
# Usage: scripts/screenshots.sh [BUILD_DIR]   (default: build; set up and built when missing)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
out=$here/docs/screenshots

if [ ! -f "$build/build.ninja" ]; then
  "$here/scripts/setup.sh" "$build"
fi
cmake --build "$build" --target quillcast-lite tst_endtoend tst_menu_screens >/dev/null \
  || { echo "screenshots: the build failed" >&2; exit 1; }
mkdir -p "$out"
QC_SCREENSHOT_DIR="$out" "$here/tests/x11/with-xvfb.sh" "$build/tests/x11/tst_endtoend" -silent \
  || { echo "screenshots: the end-to-end run failed; the pictures may be incomplete" >&2; exit 1; }
QC_SCREENSHOT_DIR="$out" "$here/tests/x11/with-xvfb.sh" "$build/tests/x11/tst_menu_screens" -silent \
  || { echo "screenshots: the menu run failed; the pictures may be incomplete" >&2; exit 1; }
for f in main-window.png show.png remote-control.png \
         menu-main.png menu-subtitle-window.png menu-remote-control.png; do
  [ -s "$out/$f" ] || { echo "screenshots: $f was not made" >&2; exit 1; }
done
# The on-screen display over a full-screen player (two places, one with a transparent
# background) and its options dialog.
cmake --build "$build" --target tst_osd_show >/dev/null \
  || { echo "screenshots: the build of the OSD pictures failed" >&2; exit 1; }
QC_SCREENSHOT_DIR="$out" "$here/tests/x11/with-xvfb.sh" "$build/tests/x11/tst_osd_show" -silent \
  || { echo "screenshots: the OSD run failed; its pictures may be incomplete" >&2; exit 1; }
for f in osd.png osd-transparent.png osd-dialog.png; do
  [ -s "$out/$f" ] || { echo "screenshots: $f was not made" >&2; exit 1; }
done
echo "screenshots: written to $out"
