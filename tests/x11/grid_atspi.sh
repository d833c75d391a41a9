#!/bin/bash
# The month grid and the screen reader on a real X server: a private D-Bus session with the
# accessibility bus (at-spi2-core) turned on, the program on 29 September 2024, its widget tree
# read through AT-SPI (tests/x11/atspi_check.py: every button named, the date label, the grid as
# a table, a day change and a month change seen). Then the keys, the wheel and the marks: on
# 9 January 2025 a click on the 7th, screenshots of the grid with its red days and today's
# outline, PageDown, the wheel over the grid and over the year box.
#
# Usage: tests/x11/grid_atspi.sh PROGRAM [WORK_DIR]
# Needs: Xvfb, xdotool, xwininfo, import, dbus-daemon, at-spi2-core, python3-pyatspi.
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
x11_arguments 'PROGRAM [WORK_DIR]' grid state.txt -- "$@"

x11_start "$work"
dbus_start || { fail "private session bus"; x11_finish; }

state="$work/state.txt"
export SVYATOLIST_TEST_HOOKS="$state"
head_is() { [ -f "$state" ] && [ "$(head -n 1 "$state")" = "$1" ]; }
window=
find_window() { window=$(x11_visible_windows | head -n 1); [ -n "$window" ]; }
# cell DAY OFFSET: client x and y of a day's cell centre on the grid at 2, 196 (cells 39 x 34,
# 2-pixel lines, 2-pixel border); OFFSET is the column of the 1st (0 = Monday).
cell_x() { echo $((2 + 2 + ($2 + $1 - 1) % 7 * 41 + 19)); }
cell_y() { echo $((196 + 2 + (($2 + $1 - 1) / 7 + 1) * 36 + 17)); }
click() { xdotool mousemove --window "$window" "$1" "$2" click "${3:-1}"; }

# --- The screen reader's view. The accessibility bus is on before the program starts, as on a
# desktop with assistive technology; nothing else (no QT_LINUX_ACCESSIBILITY_ALWAYS_ON).
check "accessibility bus turned on" a11y_enable true
unset QT_LINUX_ACCESSIBILITY_ALWAYS_ON
export SVYATOLIST_TEST_CLOCK=2024-09-29
x11_start_program "$program"
check "first day refresh" waitfor 20 head_is "refreshes 1 date 2024-09-29"
waitfor 10 find_window || { fail "main window visible"; x11_finish; }
pass "main window visible (id $window)"
sleep 0.5
/usr/bin/python3 "$here/atspi_check.py" "$app_pid" \
    "xdotool mousemove --window $window $(cell_x 10 6) $(cell_y 10 6) click 1" \
    "xdotool key --clearmodifiers Next" 2>"$work/atspi.log"
check "the screen reader's checks" [ $? = 0 ]
check "the day change and PageDown: two refreshes" head_is "refreshes 3 date 2024-10-10"
kill "$app_pid"
wait "$app_pid" 2>/dev/null
app_pid=

# --- The accessibility bus running but off: the program stays off it, unless
# QT_LINUX_ACCESSIBILITY_ALWAYS_ON is set. (Qt 6.4 looks at the bus's state only when the bus
# appears, so a screen reader turned on later is not seen by a program already running.)
a11y_enable false
on_bus() {
    /usr/bin/python3 -c "import pyatspi,sys
sys.exit(0 if any(a is not None and a.get_process_id() == $app_pid
                  for a in pyatspi.Registry.getDesktop(0)) else 1)" 2>/dev/null
}
not_on_bus() { ! on_bus; }
export SVYATOLIST_TEST_CLOCK=2025-01-09
rm -f "$state"
x11_start_program "$program"
check "started with the accessibility bus off" waitfor 20 head_is "refreshes 1 date 2025-01-09"
sleep 1
check "not on the bus while it is off" not_on_bus
kill "$app_pid"
wait "$app_pid" 2>/dev/null
rm -f "$state"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 x11_start_program "$program"
check "started again, with QT_LINUX_ACCESSIBILITY_ALWAYS_ON" waitfor 20 \
    head_is "refreshes 1 date 2025-01-09"
check "on the bus with QT_LINUX_ACCESSIBILITY_ALWAYS_ON" waitfor 10 on_bus
waitfor 10 find_window || { fail "main window visible"; x11_finish; }

# --- Marks: January 2025, 1 to 8 January non-working, today the 9th; 1 January is a Wednesday.
sleep 0.3
import -window "$window" "$work/grid-today.png"
click "$(cell_x 7 2)" "$(cell_y 7 2)"
check "a click on the 7th refreshes once" waitfor 5 head_is "refreshes 2 date 2025-01-07"
sleep 0.3
import -window "$window" "$work/grid-marks.png"
# The grid's pixels: red text on the 8th (a holiday) and the 12th (a Sunday), none on the 10th;
# today's outline in the selection colour at the left edge of the 9th's cell.
pixel() { convert "$work/grid-marks.png" -format "%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]" \
    -crop "1x1+$1+$2" info: 2>/dev/null; }
red_in_cell() {  # red_in_cell DAY: some pixel of the cell is red
    local x0=$(($(cell_x "$1" 2) - 19)) y0=$(($(cell_y "$1" 2) - 17))
    convert "$work/grid-marks.png" -crop "39x34+$x0+$y0" +repage -fx 'r>0.6&&g<0.35&&b<0.35' \
        -format '%[fx:maxima.r]' info: 2>/dev/null | grep -q '^1'
}
check "the 8th (a holiday) in red" red_in_cell 8
check "the 12th (a Sunday) in red" red_in_cell 12
not_red_in_cell() { ! red_in_cell "$1"; }
check "the 10th not in red" not_red_in_cell 10
outline=$(pixel $(($(cell_x 9 2) - 19 + 1)) "$(cell_y 9 2)")
background=$(pixel $(($(cell_x 10 2) - 19 + 1)) "$(cell_y 10 2)")
echo "# today's outline pixel $outline, a plain cell's $background"
check "today outlined" [ "$outline" != "$background" ]

# --- Keys and the wheel, each one refresh; the year box and the month list follow.
xdotool key --clearmodifiers Next
check "PageDown: 7 February" waitfor 5 head_is "refreshes 3 date 2025-02-07"
xdotool key --clearmodifiers ctrl+Prior
check "Ctrl+PageUp: 7 February 2024" waitfor 5 head_is "refreshes 4 date 2024-02-07"
click "$(cell_x 15 3)" "$(cell_y 15 3)" 5
check "the wheel towards the user over the grid: next month" waitfor 5 \
    head_is "refreshes 5 date 2024-03-07"
click 40 171 4
check "the wheel away from the user over the year box: next year" waitfor 5 \
    head_is "refreshes 6 date 2025-03-07"
sleep 0.3
import -window "$window" "$work/grid-moved.png"
xdotool key --clearmodifiers ctrl+q
check "Ctrl+Q ends the program" waitfor 10 program_ended
x11_finish
