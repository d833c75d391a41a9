#!/bin/bash
# The saved placement on a real X server with a window manager (openbox), which frames the
# window only after it is mapped, and a real tray (trayer):
# - a rectangle read in any show state (normal, minimised, maximised) comes back exactly, run
#   after run, also when the user restores the window long after the start;
# - a rectangle larger than the screen, up to the largest 32-bit values, is shrunk onto it;
# - with a placement file that cannot be written, the exit button and the icon menu's "Выход"
#   show the error box and then end the program.
#
# Usage: tests/x11/placement_states.sh PROGRAM [WORK_DIR]
set -u
. "$(dirname "$0")/lib.sh"
x11_arguments 'PROGRAM [WORK_DIR]' states home -- "$@"

x11_start "$work"
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
trap 'kill "$wm_pid" 2>/dev/null; x11_cleanup' EXIT
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
waitfor 10 wm_running || { fail "openbox started"; x11_finish; }
x11_start_tray || { fail "trayer started"; x11_finish; }

ini="$XDG_CONFIG_HOME/svyatolist/svyatolist.ini"
mkdir -p "$(dirname "$ini")"
export SVYATOLIST_TEST_CLOCK=2024-09-29

# The main window: the program's first top-level window that the window manager manages, mapped
# or not (a minimised window is not).
window=
find_window() {
    local id
    window=
    for id in $(xdotool search --pid "$app_pid" 2>/dev/null); do
        if xprop -id "$id" WM_STATE 2>/dev/null | grep -q 'window state'; then
            window=$id
            return 0
        fi
    done
    return 1
}

# The window's outer rectangle, frame included: "left top width height".
outer_rect() {
    local info extents l r t b
    info=$(xwininfo -id "$window") || return 1
    extents=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ' ')
    IFS=, read -r l r t b <<<"${extents:-0,0,0,0}"
    echo "$(($(awk '/Absolute upper-left X:/ {print $4}' <<<"$info") - l))" \
        "$(($(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info") - t))" \
        "$(($(awk '/Width:/ {print $2}' <<<"$info") + l + r))" \
        "$(($(awk '/Height:/ {print $2}' <<<"$info") + t + b))"
}
outer_is() { [ "$(outer_rect)" = "$*" ]; }
wm_state_is() { xprop -id "$window" WM_STATE | grep -q "window state: $1"; }
maximized() { xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_VERT; }
normpos() { tr -d '\r' <"$ini" | sed -n 's/^NormPos=//p'; }
showcmd() { tr -d '\r' <"$ini" | sed -n 's/^ShowCmd=//p'; }

# close_and_wait: the window manager's close (as the close box), then the program's end.
close_and_wait() {
    wmctrl -i -c "$window"
    if waitfor 10 program_ended; then
        wait "$app_pid"
        local status=$?
        app_pid=
        [ "$status" = 0 ]
    else
        kill "$app_pid"
        app_pid=
        return 1
    fi
}

# --- each show state, run after run
# The window is left in its state for longer than the program waits for a frame before the
# user restores it.
for state in 1 2 3; do
    printf '[Other]\nKeep=1\n[TForm1]\nShowCmd=%s\nNormPos=100,100,740,580\n' "$state" >"$ini"
    for run in 1 2 3; do
        x11_start_program "$program"
        waitfor 20 find_window || { fail "ShowCmd=$state run $run: the main window"; break; }
        case $state in
            1) check "ShowCmd=1 run $run: opens at 100,100 with 640 x 480 outer" \
                waitfor 15 outer_is 100 100 640 480
               outer_is 100 100 640 480 || echo "# the window is at $(outer_rect)" ;;
            2) check "ShowCmd=2 run $run: opens minimised" waitfor 15 wm_state_is Iconic ;;
            3) check "ShowCmd=3 run $run: opens maximised" waitfor 15 maximized ;;
        esac
        sleep 4
        if [ "$run" = 3 ] && [ "$state" != 1 ]; then
            # The user restores the window: it takes the saved rectangle, frame and all.
            if [ "$state" = 2 ]; then
                xdotool windowactivate "$window"
            else
                wmctrl -i -r "$window" -b remove,maximized_vert,maximized_horz
            fi
            check "ShowCmd=$state: restored by the user, at 100,100 with 640 x 480 outer" \
                waitfor 15 outer_is 100 100 640 480
            import -window root "$work/screen-restored-$state.png"
            sleep 1
        fi
        check "ShowCmd=$state run $run: the close ends the program" close_and_wait
        expected=$state
        [ "$run" = 3 ] && expected=1
        check "ShowCmd=$state run $run: saved ShowCmd=$expected (got $(showcmd))" \
            [ "$(showcmd)" = "$expected" ]
        check "ShowCmd=$state run $run: NormPos comes back as read (got $(normpos))" \
            [ "$(normpos)" = "100,100,740,580" ]
    done
done
check "the other section is kept" grep -q '^Keep=1' "$ini"

# --- rectangles larger than the screen (1024 x 768, no panel)
on_screen() {
    local x y w h
    read -r x y w h <<<"$(outer_rect)"
    [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le 1024 ] && [ $((y + h)) -le 768 ] &&
        [ "$w" -ge 300 ] && [ "$h" -ge 480 ]
}
saved_on_screen() {
    local l t r b
    IFS=, read -r l t r b <<<"$(normpos)"
    [ "$l" -ge 0 ] && [ "$t" -ge 0 ] && [ "$r" -le 1024 ] && [ "$b" -le 768 ] &&
        [ $((r - l)) -ge 300 ] && [ $((b - t)) -ge 480 ]
}
for rect in 0,0,2147483647,2147483647 -2147483648,-2147483648,2147483647,2147483647 \
    -50,-40,5000,6000; do
    printf '[TForm1]\nShowCmd=1\nNormPos=%s\n' "$rect" >"$ini"
    x11_start_program "$program"
    waitfor 20 find_window || { fail "NormPos=$rect: the main window"; continue; }
    check "NormPos=$rect: the window lies on the screen (got $(outer_rect))" waitfor 15 on_screen
    sleep 1
    check "NormPos=$rect: the close ends the program" close_and_wait
    check "NormPos=$rect: the rectangle saved lies on the screen (got $(normpos))" saved_on_screen
done
import -window root "$work/screen-large.png"

# --- a placement file that cannot be written: a file where its folder should be
rm -rf "$(dirname "$ini")"
echo "not a folder" >"$(dirname "$ini")"
box=
find_box() {
    box=$(xdotool search --onlyvisible --pid "$app_pid" --name '^Святолист$' 2>/dev/null | head -n 1)
    [ -n "$box" ]
}
# answer_box: the error box is there; Return closes it; then the program ends with status 0.
answer_box() {
    local what=$1
    check "$what: the error box appears" waitfor 10 find_box || return
    import -window root "$work/screen-box-${what// /-}.png"
    xdotool windowactivate "$box" 2>/dev/null
    sleep 0.3
    xdotool key --clearmodifiers Return
    check "$what: after the box the program ends" waitfor 10 program_ended
    if [ -n "$app_pid" ]; then
        kill "$app_pid" 2>/dev/null
        wait "$app_pid"
        check "$what: exit status 0" [ "$?" = 0 ]
        app_pid=
    fi
}
x11_start_program "$program"
if waitfor 20 find_window && waitfor 15 wm_state_is Normal; then
    sleep 1
    xdotool mousemove --window "$window" 278 12 click 1
    answer_box "exit button"
else
    fail "unwritable file: the main window"
fi

x11_start_program "$program"
if waitfor 20 find_window && waitfor 15 wm_state_is Normal; then
    sleep 1
    xdotool mousemove --window "$window" 14 12 click 1
    icon=
    find_icon() {
        icon=$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | grep -v "^$window\$" |
            head -n 1)
        [ -n "$icon" ]
    }
    if waitfor 15 find_icon; then
        xdotool mousemove --window "$icon" 8 8 click 3
        sleep 0.7
        xdotool key --clearmodifiers Up Return
        answer_box "the icon menu's Выход"
    else
        fail "unwritable file: the icon appears"
    fi
else
    fail "unwritable file: the main window again"
fi

x11_finish
