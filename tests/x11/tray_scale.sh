#!/bin/bash
# The notification-area icon on a panel at twice the scale (QT_SCALE_FACTOR=2, a 48-pixel
# trayer): the icon the panel shows is the 48-pixel drawing fitted to the icon's place, not a
# 16-pixel one blown up. The screenshot of the icon is compared with each of the five frames
# in both sizes, drawn over the panel's colour at the icon's size.
#
# Usage: tests/x11/tray_scale.sh PROGRAM SOURCE_DIR [WORK_DIR]
set -u
. "$(dirname "$0")/lib.sh"
x11_arguments 'PROGRAM SOURCE_DIR [WORK_DIR]' tray-scale -- "$@"
pictures=$(readlink -f "$2")/src/shell/resources

x11_start "$work"
trayer --edge bottom --align right --widthtype pixel --width 120 --heighttype pixel \
    --height 48 >"$work/trayer.log" 2>&1 &
tray_pid=$!
waitfor 10 sh -c 'xdotool search --classname trayer >/dev/null 2>&1' || {
    fail "trayer started"
    x11_finish
}
export SVYATOLIST_TEST_CLOCK=2024-09-29
QT_SCALE_FACTOR=2 x11_start_program "$program"

window=
find_window() { window=$(x11_visible_windows | head -n 1); [ -n "$window" ]; }
waitfor 20 find_window || { fail "main window visible"; x11_finish; }
# The tray button at 14,12 of the layout, in screen pixels at twice the scale.
xdotool mousemove --window "$window" 28 24 click 1
icon=
find_icon() { icon=$(x11_visible_windows | grep -v "^$window\$" | head -n 1); [ -n "$icon" ]; }
check "the icon appears in the notification area" waitfor 10 find_icon
[ -n "$icon" ] || x11_finish
sleep 0.5
import -window "$icon" "$work/icon.png"
import -window root "$work/screen.png"
width=$(xwininfo -id "$icon" | awk '/Width:/ {print $2}')
height=$(xwininfo -id "$icon" | awk '/Height:/ {print $2}')
size=$((width < height ? width : height))
echo "# the icon's place is ${width}x${height} screen pixels"
check "the panel gives the icon more than 32 pixels" [ "$size" -gt 32 ]
panel=$(convert "$work/icon.png" -format '%[pixel:p{0,0}]' info:)

# best FILE...: the smallest difference (RMSE, 0 to 1) between the screenshot and one of the
# pictures, each fitted to the icon's size and placed at any place it fits in.
best() {
    local min=9 file x y d
    for file in "$@"; do
        for ((x = 0; x <= width - size; x++)); do
            for ((y = 0; y <= height - size; y++)); do
                convert -size "${width}x${height}" "xc:$panel" \
                    \( "$file" -resize "${size}x${size}" \) -geometry "+$x+$y" -composite \
                    "$work/reference.png"
                d=$(compare -metric RMSE "$work/icon.png" "$work/reference.png" null: 2>&1 |
                    sed 's/.*(\(.*\)).*/\1/')
                min=$(awk -v a="$min" -v b="$d" 'BEGIN { print (b < a) ? b : a }')
            done
        done
    done
    echo "$min"
}
large=$(best "$pictures"/tray[0-4]_48.png)
small=$(best "$pictures"/tray[0-4].png)
echo "# difference to the 48-pixel frames $large, to the 16-pixel frames $small"
check "the icon is the 48-pixel drawing (difference $large below 0.02)" \
    awk -v d="$large" 'BEGIN { exit !(d < 0.02) }'
check "it matches the 48-pixel drawing better than the 16-pixel one" \
    awk -v a="$large" -v b="$small" 'BEGIN { exit !(a < b) }'
x11_finish
