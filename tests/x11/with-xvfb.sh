#!/usr/bin/env bash
# Runs one command on a private X server (Xvfb) with a real window manager (openbox), then tears
# both down. Usage: with-xvfb.sh COMMAND [ARGS...]
# QC_XVFB_SCREEN overrides the screen geometry (default 1280x800x24).
set -u
screen=${QC_XVFB_SCREEN:-1280x800x24}
command -v Xvfb >/dev/null || { echo "with-xvfb: Xvfb is not installed" >&2; exit 1; }

fdfile=$(mktemp)
exec 3>"$fdfile"
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp +extension XTEST +extension SHAPE >/dev/null 2>&1 &
xvfb_pid=$!
exec 3>&-
# A loaded machine (parallel test runs) can take many seconds to start a server: wait up to 60 s.
for _ in $(seq 1 1200); do
  [ -s "$fdfile" ] && break
  sleep 0.05
done
display=$(head -n1 "$fdfile" | tr -d '[:space:]')
rm -f "$fdfile"
if [ -z "$display" ]; then
  echo "with-xvfb: Xvfb did not start" >&2
  kill "$xvfb_pid" 2>/dev/null
  exit 1
fi
export DISPLAY=":$display"
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY

wm_pid=
if command -v openbox >/dev/null; then
  openbox --sm-disable >/dev/null 2>&1 &
  wm_pid=$!
  # Wait until the window manager owns the screen, so that stacking and focus follow its rules.
  for _ in $(seq 1 1200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
  done
fi

"$@"
rc=$?

[ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
kill "$xvfb_pid" 2>/dev/null
wait 2>/dev/null
exit $rc
