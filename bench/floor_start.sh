#!/usr/bin/env bash
# The start of the program beside its anchors, side by side in one run (medians of RUNS runs,
# the two programs taking turns):
#   terminal one day: `svyatolist --print DAY` against the same report from a program that
#     holds nothing else (terminal_floor, built in bench/): wall time and peak memory;
#   window start: from the start to the first map of the main window on an Xvfb of its own,
#     and the resident memory half a second later, against a bare Qt window of the same size
#     (bare_window), timed by map_watch (an X event watcher); and beside the same bare window
#     with one line edit (bare_window --line-edit), which sets up the font system before it is
#     shown as the main window does.
# It also prints how many shared libraries each has loaded, and the program's own beyond the
# anchor's.
#
# Usage: bench/floor_start.sh BUILD_DIR [RUNS]   (RUNS 21 unless given)
#   PROGRAM=path   measures that program instead of BUILD_DIR/svyatolist (an older build, say);
#                  the anchors still come from BUILD_DIR.
set -euo pipefail
export LC_ALL=C
build=$(cd "${1:-build}" && pwd)
runs=${2:-21}
program=${PROGRAM:-$build/svyatolist}
day=2025-01-07
for tool in "$build/terminal_floor" "$build/bare_window" "$build/map_watch" /usr/bin/time Xvfb; do
    command -v "$tool" >/dev/null || { echo "floor_start.sh: $tool is missing" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
export HOME="$work/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share"
export XDG_RUNTIME_DIR="$work/runtime" XDG_CACHE_HOME="$HOME/.cache"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR" "$XDG_CACHE_HOME"
chmod 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY
# No session bus for either: the program sets this itself when it finds none, and a bare Qt
# window would otherwise have the D-Bus library start one (dbus-launch) for the display.
export DBUS_SESSION_BUS_ADDRESS=disabled:

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
mb() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }

# The shared objects a map of /proc/<pid>/maps (or LD_DEBUG's log) names, one base name a line.
libraries_in_maps() { awk '$6 ~ /\.so/ { n = split($6, p, "/"); print p[n] }' "$1" | sort -u; }

# --- terminal: one day of --print -------------------------------------------------------------
terminal_run() {  # PROGRAM TIMES_FILE RSS_FILE
    local t0 t1
    t0=$EPOCHREALTIME
    /usr/bin/time -f %M -o "$work/rss" "$1" --print "$day" >/dev/null
    t1=$EPOCHREALTIME
    awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.3f\n", (b - a) * 1000 }' >>"$2"
    cat "$work/rss" >>"$3"
}
terminal_run "$program" /dev/null /dev/null  # warm the caches
terminal_run "$build/terminal_floor" /dev/null /dev/null
for _ in $(seq "$runs"); do
    terminal_run "$program" "$work/ours.ms" "$work/ours.kb"
    terminal_run "$build/terminal_floor" "$work/floor.ms" "$work/floor.kb"
done
ours_ms=$(median <"$work/ours.ms")
ours_kb=$(median <"$work/ours.kb")
floor_ms=$(median <"$work/floor.ms")
floor_kb=$(median <"$work/floor.kb")
LD_DEBUG=files LD_DEBUG_OUTPUT="$work/ld-ours" "$program" --print "$day" >/dev/null
LD_DEBUG=files LD_DEBUG_OUTPUT="$work/ld-floor" "$build/terminal_floor" --print "$day" >/dev/null
count_loaded() { cat "$@" 2>/dev/null | grep -c 'file=.*\[0\];  generating link map' || true; }
echo "terminal one day: ours $ours_ms ms / $(mb "$ours_kb") MB, Qt-free $floor_ms ms /" \
    "$(mb "$floor_kb") MB, ratios $(ratio "$ours_ms" "$floor_ms") / $(ratio "$ours_kb" "$floor_kb")" \
    "(goal ≤ 1.5)"
echo "  shared libraries loaded: ours $(count_loaded "$work"/ld-ours.*)," \
    "Qt-free $(count_loaded "$work"/ld-floor.*)"

# --- window: start to the first map -----------------------------------------------------------
exec 3< <(
    Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp -noreset 2>"$work/xvfb.log" &
    echo "pid $!"
    wait
)
read -r _ xvfb_pid <&3
read -r -t 20 display_number <&3 || { echo "Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$display_number" QT_QPA_PLATFORM=xcb

window_run() {  # MAPS_FILE PROGRAM [ARGS...] -> prints "ms kb"
    rm -f "$XDG_RUNTIME_DIR"/svyatolist.socket*  # every start is a first one
    "$build/map_watch" 500 "$@"
}
window_run - "$program" >/dev/null  # warm the caches
window_run - "$build/bare_window" >/dev/null
: >"$work/ours.win"
: >"$work/bare.win"
: >"$work/edit.win"
for i in $(seq "$runs"); do
    maps_ours=-
    maps_bare=-
    [ "$i" = 1 ] && maps_ours="$work/maps-ours" && maps_bare="$work/maps-bare"
    window_run "$maps_ours" "$program" >>"$work/ours.win"
    window_run "$maps_bare" "$build/bare_window" >>"$work/bare.win"
    window_run - "$build/bare_window" --line-edit >>"$work/edit.win"
done
win_ours_ms=$(cut -d' ' -f1 "$work/ours.win" | median)
win_ours_kb=$(cut -d' ' -f2 "$work/ours.win" | median)
win_bare_ms=$(cut -d' ' -f1 "$work/bare.win" | median)
win_bare_kb=$(cut -d' ' -f2 "$work/bare.win" | median)
win_edit_ms=$(cut -d' ' -f1 "$work/edit.win" | median)
win_edit_kb=$(cut -d' ' -f2 "$work/edit.win" | median)
echo "window start: ours $win_ours_ms ms / $(mb "$win_ours_kb") MB, bare Qt $win_bare_ms ms /" \
    "$(mb "$win_bare_kb") MB, ratios $(ratio "$win_ours_ms" "$win_bare_ms") /" \
    "$(ratio "$win_ours_kb" "$win_bare_kb") (goal ≤ 1.10 / ≤ 1.15)"
echo "  beside a bare Qt window with one line edit (the font system set up before the map):" \
    "$win_edit_ms ms / $(mb "$win_edit_kb") MB, ratios $(ratio "$win_ours_ms" "$win_edit_ms") /" \
    "$(ratio "$win_ours_kb" "$win_edit_kb")"
libraries_in_maps "$work/maps-ours" >"$work/libs-ours"
libraries_in_maps "$work/maps-bare" >"$work/libs-bare"
echo "  shared libraries mapped: ours $(wc -l <"$work/libs-ours"), bare Qt $(wc -l <"$work/libs-bare");" \
    "ours only: $(comm -23 "$work/libs-ours" "$work/libs-bare" | tr '\n' ' ')"
