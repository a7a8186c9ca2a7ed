#!/usr/bin/env bash
# Measures what a show costs: runs a 30 s show (a subtitle every 2 s, the pointer resting over the
# subtitle band so that the remote control is up) on a private Xvfb with openbox, and next to it a
# bare Qt program whose only work is a precise 100 ms timer, on the same display at the same time.
# Prints each one's CPU share of one core and its context switches per second (all threads of each
# program), and the ratio.
# Usage: scripts/show-cpu.sh [seconds] [--one-subtitle] [--pointer-away]
#   --one-subtitle  one subtitle that stays up for the whole run: what the show costs between
#                   subtitles (the tick, the caption line, the remote), without any new subtitle
#   --pointer-away  the pointer rests in a corner, away from the band, so the remote stays hidden
# Build first: the program and bench/show_cpu_floor. QC_BUILD_DIR names another build folder.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${QC_BUILD_DIR:-$here/build}
seconds=30 one_subtitle=0 pointer_away=0
for arg in "$@"; do
  case $arg in
    --one-subtitle) one_subtitle=1 ;;
    --pointer-away) pointer_away=1 ;;
    *[!0-9]* | '') echo "show-cpu: unknown argument '$arg'" >&2; exit 2 ;;
    *) seconds=$arg ;;
  esac
done
for f in "$build/quillcast-lite" "$build/bench/show_cpu_floor"; do
  [ -x "$f" ] || { echo "show-cpu: $f is missing; build the targets quillcast-lite and show_cpu_floor" >&2; exit 1; }
done
command -v xdotool >/dev/null || { echo "show-cpu: xdotool is not installed" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 700 "$work"
# The program runs from a folder of its own, so its settings file stays there.
cp "$build/quillcast-lite" "$work/"
if ((one_subtitle)); then
  printf '1\r\n00:00:01,000 --> 99:00:00,000\r\nSubtitle number 1\r\n<i>on its second line</i>\r\n\r\n'
else
  for ((i = 0; i < seconds / 2 + 10; i++)); do
    s=$((i * 2 + 1))
    printf '%d\r\n%02d:%02d:%02d,000 --> %02d:%02d:%02d,500\r\nSubtitle number %d\r\n<i>on its second line</i>\r\n\r\n' \
      $((i + 1)) $((s / 3600)) $((s / 60 % 60)) $((s % 60)) $((s / 3600)) $((s / 60 % 60)) $((s % 60)) $((i + 1))
  done
fi > "$work/film.srt"

cat > "$work/measure.sh" <<'INNER'
#!/usr/bin/env bash
set -u
work=$1 floor=$2 seconds=$3 pointer_away=$4
export HOME=$work XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/run
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
"$work/quillcast-lite" "$work/film.srt" /play >/dev/null 2>&1 &
show=$!
"$floor" >/dev/null 2>&1 &
bare=$!
# The show starts after the splash's second; wait for the subtitle window, then rest the pointer
# over the band.
for _ in $(seq 1 200); do
  band=$(xdotool search --name '  < Speed: ' 2>/dev/null | head -n1 || true)
  [ -n "$band" ] && break
  sleep 0.1
done
if [ -z "$band" ]; then echo "show-cpu: the show did not start" >&2; kill $show $bare; exit 1; fi
eval "$(xdotool getwindowgeometry --shell "$band")"
if ((pointer_away)); then xdotool mousemove 0 0; else xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)); fi
sleep 3 # past the start-up work
# CPU time in nanoseconds (the scheduler's own count; /proc/PID/stat counts only 1/100 s ticks),
# and context switches, of every thread of the program: Qt reads the X connection in a thread of
# its own, which wakes for every event the program receives.
ticks() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{n += $1} END {print n}'; }
switches() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/ctxt_switches/ {n += $2} END {print n}'; }
s0=$(ticks $show) b0=$(ticks $bare) cs0=$(switches $show) cb0=$(switches $bare) t0=$(date +%s.%N)
sleep "$seconds"
s1=$(ticks $show) b1=$(ticks $bare) cs1=$(switches $show) cb1=$(switches $bare) t1=$(date +%s.%N)
kill $show $bare 2>/dev/null
wait 2>/dev/null
hz=1000000000
awk -v s=$((s1 - s0)) -v b=$((b1 - b0)) -v cs=$((cs1 - cs0)) -v cb=$((cb1 - cb0)) -v t0="$t0" -v t1="$t1" -v hz="$hz" 'BEGIN {
  t = t1 - t0
  show = 100 * s / hz / t; bare = 100 * b / hz / t
  printf "measured over %.1f s\n", t
  printf "show:          %6.3f %% of a core, %6.1f context switches/s\n", show, cs / t
  printf "bare 100 ms:   %6.3f %% of a core, %6.1f context switches/s\n", bare, cb / t
  if (bare > 0) printf "ratio:         %6.2f (goal: at most 1.5)\n", show / bare
  else printf "ratio:         bare timer below the clock resolution\n"
}'
INNER
chmod +x "$work/measure.sh"
"$here/tests/x11/with-xvfb.sh" "$work/measure.sh" "$work" "$build/bench/show_cpu_floor" "$seconds" "$pointer_away"
