#!/usr/bin/env bash
# Sets up a Debian 12 machine (as root), builds, and starts Quillcast Lite with the sample test.srt.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$here/build
"$here/scripts/setup.sh" "$build" quillcast-lite
if [ ! -x "$build/quillcast-lite" ]; then
  echo "run: the program was not built (see the messages above)." >&2
  exit 1
fi
if [ -z "${DISPLAY:-}" ]; then
  echo "run: no X display (DISPLAY is empty); start it from a desktop session." >&2
  exit 1
fi
cd "$build"
exec ./quillcast-lite test.srt
