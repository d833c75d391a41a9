# Shared pieces of the real-X tests: an Xvfb of their own on a free display, a notification area
# (trayer), a private home, checks that count failures, and waiting.
# Source it; then: x11_arguments ...; x11_start "$work"; x11_start_tray; ...; x11_finish.

# x11_arguments USAGE TAG [OLD...] -- "$@": the script's arguments as USAGE names them, the
# program first and the work folder last, optional ("PROGRAM [WORK_DIR]"); a missing one stops
# the script with the usage. Sets $program to the program's absolute path and $work to the work
# folder's (without one a new /tmp/svyatolist-TAG.XXXXXX), made if missing and cleared of what
# an earlier run left there: screenshots, logs and the names OLD... (patterns inside it). The
# arguments between the two stay the script's.
x11_arguments() {
    local usage tag=$2 word old required=0
    local -a names olds=()
    usage="usage: $(basename "$0") $1"
    read -ra names <<<"$1"
    shift 2
    while [ "$#" -gt 0 ] && [ "$1" != -- ]; do
        olds+=("$1")
        shift
    done
    shift
    for word in "${names[@]}"; do
        [ "${word#[}" = "$word" ] && required=$((required + 1))
    done
    local -a args=("$@")
    for ((word = 0; word < required; word++)); do
        [ -n "${args[word]:-}" ] || { echo "$usage" >&2; exit 1; }
    done
    # shellcheck disable=SC2034 # the script's
    program=$(readlink -f "$1")
    work=${args[required]:-$(mktemp -d "/tmp/svyatolist-$tag.XXXXXX")}
    mkdir -p "$work"
    work=$(readlink -f "$work")
    rm -rf "$work"/*.png "$work"/*.log
    for old in "${olds[@]}"; do
        # shellcheck disable=SC2086 # a pattern
        rm -rf "${work:?}"/$old
    done
}

failures=0
pass() { echo "ok    - $*"; }
fail() { echo "FAIL  - $*"; failures=$((failures + 1)); }
check() {  # check DESCRIPTION COMMAND...
    local what=$1
    shift
    if "$@"; then pass "$what"; else fail "$what"; fi
}

# waitfor SECONDS COMMAND...: runs the command every 0.1 s until it succeeds.
waitfor() {
    local tries=$(($1 * 10))
    shift
    while [ "$tries" -gt 0 ]; do
        "$@" && return 0
        sleep 0.1
        tries=$((tries - 1))
    done
    return 1
}

xvfb_pid=
tray_pid=
app_pid=
dbus_pid=
x11_cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
    [ -n "$dbus_pid" ] && kill "$dbus_pid" 2>/dev/null
    [ -n "$tray_pid" ] && kill "$tray_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
}

# x11_start WORK_DIR: Xvfb picks a free display number itself and writes it to a pipe; a home
# of its own so that the placement file lands in WORK_DIR.
x11_start() {
    work=$1
    trap x11_cleanup EXIT
    exec 3< <(
        Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp -noreset 2>"$work/xvfb.log" &
        echo "pid $!"
        wait
    )
    read -r _ xvfb_pid <&3
    read -r -t 20 display_number <&3 || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
    export DISPLAY=":$display_number"
    echo "# Xvfb on $DISPLAY (pid $xvfb_pid), work folder $work"
    export HOME="$work/home"
    export XDG_CONFIG_HOME="$HOME/.config"
    export XDG_DATA_HOME="$HOME/.local/share"
    export XDG_RUNTIME_DIR="$work/runtime"
    mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    unset WAYLAND_DISPLAY
    export QT_QPA_PLATFORM=xcb
    export LANG=C.UTF-8
    unset LC_ALL LC_TIME LC_MESSAGES LANGUAGE
}

# x11_start_tray: a real notification area (XEmbed system tray) at the bottom right.
x11_start_tray() {
    trayer --edge bottom --align right --widthtype pixel --width 120 --height 24 \
        >"$work/trayer.log" 2>&1 &
    tray_pid=$!
    waitfor 10 sh -c 'xdotool search --classname trayer >/dev/null 2>&1'
}

# x11_start_program PROGRAM: the program on the delivered data, in a Russian user's settings.
x11_start_program() {
    (cd "$(dirname "$1")" && LANG=ru_RU.UTF-8 LC_CTYPE=C.UTF-8 exec "$1") \
        >>"$work/program.log" 2>&1 &
    app_pid=$!
}

# The program's visible top-level windows.
x11_visible_windows() { xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null; }

program_ended() { ! kill -0 "$app_pid" 2>/dev/null; }

# dbus_start: a private D-Bus session bus with the system's session services on demand, as on
# a desktop (unlike x11_start_session_bus): the accessibility bus (at-spi-bus-launcher) starts
# when first asked for. Start it after x11_start, so that those services see the display.
dbus_start() {
    local out
    out=$(dbus-daemon --session --fork --print-address=1 --print-pid=1) || return 1
    DBUS_SESSION_BUS_ADDRESS=$(echo "$out" | sed -n 1p)
    dbus_pid=$(echo "$out" | sed -n 2p)
    export DBUS_SESSION_BUS_ADDRESS
    echo "# private session bus $DBUS_SESSION_BUS_ADDRESS (pid $dbus_pid)"
}

# a11y_enable [true|false]: starts the accessibility bus and sets its IsEnabled, as a desktop
# with assistive technology turned on does (Qt programs expose their widgets only then, or with
# QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1).
a11y_enable() {
    dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus \
        org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled \
        "variant:boolean:${1:-true}" >/dev/null
}

x11_finish() {
    echo "# screenshots and logs in $work"
    if [ "$failures" -gt 0 ]; then
        echo "# $failures check(s) failed; program log:"
        cat "$work/program.log"
        exit 1
    fi
    echo "# all checks passed"
}

# x11_start_session_bus: a private D-Bus session bus for the program and the daemons, stopped
# with the rest. It starts no services on demand: only the daemons a test starts answer.
bus_pid=
x11_start_session_bus() {
    local info
    cat >"$work/session-bus.conf" <<'CONF'
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
    info=$(dbus-daemon --config-file="$work/session-bus.conf" --fork --nopidfile \
        --print-address=1 --print-pid=1) || return 1
    DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p <<<"$info")
    bus_pid=$(sed -n 2p <<<"$info")
    export DBUS_SESSION_BUS_ADDRESS
    trap 'x11_cleanup; x11_cleanup_bus' EXIT
    echo "# private session bus $DBUS_SESSION_BUS_ADDRESS (pid $bus_pid)"
}

notifier_pid=
x11_cleanup_bus() {
    [ -n "$notifier_pid" ] && kill "$notifier_pid" 2>/dev/null
    [ -n "$bus_pid" ] && kill "$bus_pid" 2>/dev/null
    wait 2>/dev/null
}

# bus_has_name NAME: whether a client owns the name on the session bus.
bus_has_name() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner "string:$1" 2>/dev/null | grep -q 'boolean true'
}

# x11_start_notification_daemon: dunst on the private bus, keeping every notification until it
# is closed (dunstctl close-all moves them to its history, which dunstctl history prints).
x11_start_notification_daemon() {
    printf '[global]\n    timeout = 0\n' >"$work/dunstrc"
    dunst -config "$work/dunstrc" >"$work/dunst.log" 2>&1 &
    notifier_pid=$!
    waitfor 10 bus_has_name org.freedesktop.Notifications
}

# notifications_count: notifications shown or closed so far.
notifications_count() {
    echo $(($(dunstctl count displayed) + $(dunstctl count history)))
}
