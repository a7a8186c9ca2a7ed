#!/usr/bin/env bash
# Renders the program's icon at the sizes the desktop asks for. The PNGs are kept in the
# repository; run this after changing the SVG (needs rsvg-convert from Debian's librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")"
for s in 16 32 48 64 128 256; do
  rsvg-convert -w "$s" -h "$s" quillcast-lite.svg -o "quillcast-lite-$s.png"
done
