#!/usr/bin/env bash
# Builds the Debian package from a finished build folder, unpacks it into a scratch root and
# checks it as a user would meet it: the validators accept the desktop entry and the AppStream
# metadata, the command line answers without a display, and the installed program, started on
# its own X server, opens its sample file, finds its manual and keeps its settings in the
# configuration folder, never beside /usr/bin.
# Usage: test-package.sh BUILD_DIR SOURCE_DIR
set -u
build=$1
source=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
pass() { echo "PASS: $*"; }

(cd "$build" && cpack -G DEB -B "$scratch/pkg" >/dev/null) || { echo "FAIL: cpack could not make the package" >&2; exit 1; }
deb=$(ls "$scratch"/pkg/quillcast-lite_*.deb 2>/dev/null | head -n1)
[ -n "$deb" ] || { echo "FAIL: no package was made" >&2; exit 1; }
pass "package made: $(basename "$deb")"

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libqt6core6 libqt6help6 libicu qt6-qpa-plugins libqt6sql6-sqlite fonts-wine; do
  grep -q "$lib" <<<"$depends" && pass "depends on $lib" || fail "Depends lacks $lib: $depends"
done

root=$scratch/root
dpkg -x "$deb" "$root" || { echo "FAIL: dpkg -x failed" >&2; exit 1; }
usr=$root/usr
for f in bin/quillcast-lite share/quillcast-lite/test.srt share/quillcast-lite/Help/QuillcastLiteHelp.qch \
         share/applications/org.quillcast.QuillcastLite.desktop \
         share/metainfo/org.quillcast.QuillcastLite.metainfo.xml \
         share/icons/hicolor/scalable/apps/quillcast-lite.svg \
         share/icons/hicolor/48x48/apps/quillcast-lite.png share/man/man1/quillcast-lite.1.gz; do
  [ -e "$usr/$f" ] && pass "installs $f" || fail "the package lacks /usr/$f"
done

desktop-file-validate "$usr/share/applications/org.quillcast.QuillcastLite.desktop" \
  && pass "desktop entry is valid" || fail "desktop-file-validate refused the desktop entry"
grep -q '^Exec=quillcast-lite %f$' "$usr/share/applications/org.quillcast.QuillcastLite.desktop" \
  && pass "desktop entry opens a file" || fail "the desktop entry's Exec does not take a file"
appstreamcli validate --no-net "$usr/share/metainfo/org.quillcast.QuillcastLite.metainfo.xml" >/dev/null \
  && pass "AppStream metadata is valid" || fail "appstreamcli refused the metadata"
gzip -dc "$usr/share/man/man1/quillcast-lite.1.gz" | grep -q '^\.TH QUILLCAST-LITE 1' \
  && pass "man page" || fail "the man page is not a compressed manual page"

program=$usr/bin/quillcast-lite
home=$scratch/home
mkdir -p "$home" "$scratch/run"
chmod 700 "$scratch/run"
unset_vars=(-u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
user_vars=(HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$scratch/run")

# The command line for people: no display needed, nothing started.
out=$(env "${unset_vars[@]}" -u DISPLAY "${user_vars[@]}" "$program" --version 2>&1); rc=$?
[ $rc -eq 0 ] && grep -q '1\.0' <<<"$out" && pass "--version without a display: $out" \
  || fail "--version without a display: exit $rc, '$out'"
out=$(env "${unset_vars[@]}" -u DISPLAY "${user_vars[@]}" "$program" --help 2>&1); rc=$?
[ $rc -eq 0 ] && grep -qi 'usage' <<<"$out" && pass "--help without a display" \
  || fail "--help without a display: exit $rc, '$out'"
env "${unset_vars[@]}" -u DISPLAY "${user_vars[@]}" "$program" --no-such-option >/dev/null 2>"$scratch/err"; rc=$?
[ $rc -eq 2 ] && grep -qi 'usage' "$scratch/err" && pass "an unknown option exits 2 with usage" \
  || fail "an unknown option: exit $rc, '$(cat "$scratch/err")'"

# The installed program on its own X server: start, look, press F1, close.
cat >"$scratch/session.sh" <<'SESSION'
#!/usr/bin/env bash
set -u
program=$1; scratch=$2
"$program" >"$scratch/program.log" 2>&1 &
pid=$!
# The main window appears once the start-up is over; a load error box would come before it.
main=
for _ in $(seq 1 600); do
  main=$(xdotool search --onlyvisible --name '^Quillcast Lite$' 2>/dev/null | head -n1)
  [ -n "$main" ] && break
  error=$(xdotool search --onlyvisible --name '^Error$' 2>/dev/null | head -n1)
  if [ -n "$error" ]; then
    echo "load error box"
    xdotool windowactivate --sync "$error" >/dev/null 2>&1
    xdotool key Return
  fi
  sleep 0.05
done
[ -n "$main" ] || { echo "no main window"; kill "$pid"; exit 1; }
# The splash goes and the main window takes the focus after its start-up wait.
sleep 2
xdotool windowactivate --sync "$main" >/dev/null 2>&1
xdotool key F1
help=
for _ in $(seq 1 200); do
  help=$(xdotool search --onlyvisible --name '^Quillcast Lite Help$' 2>/dev/null | head -n1)
  [ -n "$help" ] && break
  sleep 0.05
done
[ -n "$help" ] && echo "help window" || echo "no help window"
import -window root "$scratch/installed.png" 2>/dev/null
# The help window stays open: closing the main window ends the program all the same.
xdotool windowactivate --sync "$main" >/dev/null 2>&1
xdotool key alt+F4
for _ in $(seq 1 200); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
kill -0 "$pid" 2>/dev/null && { echo "still running"; kill "$pid"; }
wait "$pid" 2>/dev/null
exit 0
SESSION
chmod +x "$scratch/session.sh"
session=$(env "${unset_vars[@]}" "${user_vars[@]}" "$source/tests/x11/with-xvfb.sh" "$scratch/session.sh" "$program" "$scratch" 2>&1)
echo "$session"
grep -q "no main window" <<<"$session" && fail "the installed program showed no main window ($(cat "$scratch/program.log"))"
grep -q "^help window" <<<"$session" && pass "F1 opens the manual" || fail "F1 opened no help window"
grep -q "still running" <<<"$session" && fail "the program did not end when its main window closed"
grep -q "load error box" <<<"$session" && fail "the installed program could not open its sample file"

ini="$home/.config/Quillcast Lite/QuillcastLite.ini"
if [ -f "$ini" ]; then
  pass "settings written to the configuration folder"
  grep -q "^Name=$usr/share/quillcast-lite/test.srt" "$ini" && pass "the sample file was opened from the data folder" \
    || fail "the settings do not name the installed sample: $(grep -A3 '^\[File1\]' "$ini")"
else
  fail "no settings in the configuration folder"
fi
extra=$(ls "$usr/bin")
[ "$extra" = "quillcast-lite" ] && pass "nothing written beside the program" || fail "files beside the program: $extra"

echo "total failures: $failures"
[ $failures -eq 0 ]
