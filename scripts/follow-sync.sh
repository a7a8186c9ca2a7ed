#!/usr/bin/env bash
# Follow mode's sync error against the real mpv: plays a generated one-minute film (no picture
# shown, no sound) on a private session bus, follows it for SECONDS (default 60) and prints the
# median and the worst difference between our stream time and mpv's own position.
# Needs a build (build/follow-sync), mpv, mpv-mpris, ffmpeg and dbus (scripts/setup.sh installs them).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
tool="$here/build/follow-sync"
[ -x "$tool" ] || { echo "follow-sync: build it first: cmake --build build --target follow-sync" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A film a little longer than the run, so that mpv is still playing at its end.
ffmpeg -v error -y -f lavfi -i "testsrc2=size=320x240:rate=25" -t $((seconds + 10)) -pix_fmt yuv420p "$work/film.mp4"
cat > "$work/run.sh" <<RUN
#!/bin/sh
mpv --no-config --vo=null --ao=null --script=/usr/lib/mpv-mpris/mpris.so "$work/film.mp4" >/dev/null 2>&1 &
mpv_pid=\$!
for _ in \$(seq 1 200); do
  dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
    string:org.mpris.MediaPlayer2.mpv 2>/dev/null | grep -q true && break
  sleep 0.05
done
"$tool" "$seconds"
rc=\$?
kill \$mpv_pid 2>/dev/null
wait \$mpv_pid 2>/dev/null
exit \$rc
RUN
chmod +x "$work/run.sh"
dbus-run-session -- "$work/run.sh" 2> >(grep -v "Failed to set fd limit" >&2)
