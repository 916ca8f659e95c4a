# Sourced by the real-program checks: a private X server (Xvfb) with a light
# window manager (openbox), and waiting for windows and processes.
#
# The sourcing script sets check_name (used in failure messages) before it
# sources this file, and gets:
#   $work                  a temporary folder, removed at exit
#   pids                   an array; every process in it is killed at exit
#   forget_pid PID         takes a process that has ended out of pids
#   fail MESSAGE...        prints "check_name: MESSAGE" and exits with 1
#   start_x_server [WxH]   starts Xvfb on a free display (1280x1024 unless
#                          another size is given), and openbox on it once it
#                          answers, and exports DISPLAY
#   wait_window, wait_no_window, wait_exit, answers and the others below
#
# A wait lasts up to $patience seconds, enough for a loaded machine, and ends
# as soon as what it waits for comes. The waits for the program's windows
# and answers end at once when the program ($app_pid, set by start_program in
# virlan_window.sh) has ended.

x11_here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
work="$(mktemp -d)"
pids=()
patience=60

# Ends the processes still in pids: politely first, then for sure (a stopped
# or hanging process ignores the polite way).
cleanup() {
    local pid alive
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
        kill -CONT "$pid" 2>/dev/null || true
    done
    for _ in $(seq 30); do
        alive=0
        for pid in "${pids[@]}"; do kill -0 "$pid" 2>/dev/null && alive=1; done
        [ "$alive" = 0 ] && break
        sleep 0.1
    done
    for pid in "${pids[@]}"; do kill -KILL "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
# Ended by a signal (tools/test ends a check in the background with TERM),
# the check still ends what it started: exit runs the EXIT trap.
trap 'exit 130' INT
trap 'exit 143' TERM

fail() { echo "$check_name: $*" >&2; exit 1; }

# The value of SECONDS at which a wait that starts now gives up: $patience
# seconds from now at least (SECONDS counts whole seconds).
deadline() { echo $((SECONDS + patience + 1)); }

# program_ended: true once the program started last has ended; false before
# one is started. (A child of this shell that ends is collected by the shell
# at once, so kill -0 fails from then on.)
program_ended() { [ -n "${app_pid:-}" ] && ! kill -0 "$app_pid" 2>/dev/null; }

# A process that has ended and been waited for leaves pids, so that its
# number, once used again by another process, is not killed at exit.
forget_pid() {
    local kept=() pid
    for pid in "${pids[@]}"; do [ "$pid" = "$1" ] || kept+=("$pid"); done
    pids=("${kept[@]}")
}

start_x_server() {
    # Xvfb takes the first free display itself and writes its number once it
    # accepts connections, so that two checks started at the same moment
    # never share one.
    local xvfb wm end size="${1:-1280x1024}"
    : >"$work/display"
    # -noreset: the probe below is the server's first client, and the server
    # would reset when it leaves, just as openbox connects.
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb=$!
    pids+=("$xvfb")
    end=$(deadline)
    until grep -qx '[0-9][0-9]*' "$work/display"; do
        kill -0 "$xvfb" 2>/dev/null || { cat "$work/xvfb.log" >&2; fail "Xvfb ended at its start"; }
        [ "$SECONDS" -lt "$end" ] || fail "Xvfb took no display within $patience seconds"
        sleep 0.1
    done
    export DISPLAY=":$(head -1 "$work/display")"
    # openbox gives up at once on a display that does not answer yet, so a
    # small client asks first; a try that hangs on a loaded machine is cut
    # short and made again, until the deadline.
    end=$(deadline)
    until timeout 10 xdpyinfo >/dev/null 2>&1; do
        kill -0 "$xvfb" 2>/dev/null || { cat "$work/xvfb.log" >&2; fail "Xvfb ended at its start"; }
        [ "$SECONDS" -lt "$end" ] || fail "Xvfb did not answer on $DISPLAY within $patience seconds"
        sleep 0.1
    done
    openbox >"$work/openbox.log" 2>&1 &
    wm=$!
    pids+=("$wm")
    # openbox manages the screen once it has set the root window's check
    # window: windows mapped from then on get its frame.
    end=$(deadline)
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
        kill -0 "$wm" 2>/dev/null || { cat "$work/openbox.log" >&2; fail "openbox ended at its start"; }
        [ "$SECONDS" -lt "$end" ] || fail "openbox did not take the screen within $patience seconds"
        sleep 0.1
    done
}

# wait_window TITLE: waits for a visible window titled exactly TITLE and
# prints its id (nothing if none came, or the program ended).
wait_window() {
    local title="$1" id end
    end=$(deadline)
    while [ "$SECONDS" -lt "$end" ]; do
        id="$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -1 || true)"
        if [ -n "$id" ]; then echo "$id"; return 0; fi
        program_ended && return 0
        sleep 0.1
    done
}

# wait_no_window TITLE: waits for the window titled TITLE to go; fails
# (returns 1) if it is still there.
wait_no_window() {
    local title="$1" end
    end=$(deadline)
    while [ "$SECONDS" -lt "$end" ]; do
        xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    return 1
}

# wait_exit PID: waits for process PID, a child of this shell, to end, and
# sets exit_code to its exit status, or to "running". Not to be called inside
# $(...): a subshell cannot collect the status of its parent's child.
wait_exit() {
    local pid="$1" end
    exit_code=running
    end=$(deadline)
    while [ "$SECONDS" -lt "$end" ]; do
        if ! kill -0 "$pid" 2>/dev/null; then
            exit_code=0
            wait "$pid" || exit_code=$?
            forget_pid "$pid"
            return 0
        fi
        sleep 0.1
    done
}

# The window that has the focus, as the window manager says.
active_window() { xdotool getactivewindow 2>/dev/null || true; }

# wait_active WINDOW: waits for WINDOW to be the active window; fails
# (returns 1) if it does not become so, or the program ends.
wait_active() {
    local window="$1" end
    end=$(deadline)
    while [ "$SECONDS" -lt "$end" ]; do
        [ "$(active_window)" = "$window" ] && return 0
        program_ended && return 1
        sleep 0.1
    done
    return 1
}

# wait_active_other WINDOW: waits for another window than WINDOW (a dialog or
# a message box over it) to become active and prints its id (nothing if none
# came, or the program ended).
wait_active_other() {
    local window="$1" id end
    end=$(deadline)
    while [ "$SECONDS" -lt "$end" ]; do
        id="$(active_window)"
        if [ -n "$id" ] && [ "$id" != "$window" ]; then echo "$id"; return 0; fi
        program_ended && return 0
        sleep 0.1
    done
}

# For a program built with the sanitizers: stack traces with undefined
# behaviour, and leak checks at the end without the leaks of system libraries
# listed in lsan_suppressions.txt.
# check_folders PROGRAM [SHOTS]: the program checked, as a full path; the
# folder of the files it is given ($files, inside $work); and the folder the
# screenshots go to ($shots), made when named.
check_folders() {
    program="$(realpath "$1")"
    files="$work/files"
    mkdir -p "$files"
    if [ $# -ge 2 ]; then
        shots="$2"
        mkdir -p "$shots"
    fi
}

# A fresh empty home inside $work, and the desktop's folders unset so they
# are taken inside it, but for the runtime folder that a desktop session
# always has, which points inside it too: whatever the program or Qt keeps
# lands in the temporary folder and not in the user's.
use_fresh_home() {
    export HOME="$work/home"
    mkdir -p "$HOME"
    unset XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME XDG_STATE_HOME XDG_CONFIG_DIRS XDG_DATA_DIRS
    export XDG_RUNTIME_DIR="$HOME/runtime"
    mkdir -m 0700 "$XDG_RUNTIME_DIR"
}

sanitizer_environment() {
    export UBSAN_OPTIONS=print_stacktrace=1
    export LSAN_OPTIONS="suppressions=$x11_here/lsan_suppressions.txt:print_suppressions=0"
}

# Prints the lines of a program's standard error that report a memory error,
# undefined behaviour or a leak (address, undefined-behaviour and leak
# sanitizers); prints nothing if there are none.
sanitizer_report() {
    grep -E -A 30 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|SUMMARY: (Address|UndefinedBehavior|Leak)Sanitizer|^==[0-9]+==' "$1" || true
}

# The message boxes that a program built with -DVIRLAN_TRACE_MODAL=ON printed
# on its standard error, one "caption<TAB>text<TAB>detail" line each.
box_lines() { grep -a '^virlan-box	' "$1" | cut -f2- || true; }

# answers WINDOW: true if the program that owns WINDOW answers a _NET_WM_PING
# within $patience seconds, that is, once it has handled every event sent
# before; false at once if the window goes or the program ends.
answers() { /usr/bin/python3 "$x11_here/ping_window.py" "$1" "$patience" ${app_pid:+"$app_pid"}; }

# The file dialogs that a program built with -DVIRLAN_TRACE_MODAL=ON printed
# on its standard error as they opened, one "open|save<TAB>folder" line each.
dialog_lines() { grep -a '^virlan-dialog	' "$1" | cut -f2- || true; }

# start_accessibility_buses: a session bus of the check's own (none is
# inherited, none autolaunched) and the accessibility bus with its registry,
# started here rather than by the session bus so that they are the check's
# to end ($bus, $launcher, both in pids); the accessibility bus's settings
# stay in memory, so no settings service starts and nothing is written; and
# accessibility switched on, as a desktop's setting turns it on: a program's
# toolkit reads it when it starts. Exports DBUS_SESSION_BUS_ADDRESS.
start_accessibility_buses() {
    local end
    unset DBUS_SESSION_BUS_ADDRESS
    dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/bus_address" 2>"$work/bus.log" &
    bus=$!
    pids+=("$bus")
    end=$(deadline)
    until [ -s "$work/bus_address" ]; do
        kill -0 "$bus" 2>/dev/null || { cat "$work/bus.log" >&2; fail "the session bus ended at its start"; }
        [ "$SECONDS" -lt "$end" ] || fail "the session bus did not start within $patience seconds"
        sleep 0.1
    done
    DBUS_SESSION_BUS_ADDRESS="$(head -1 "$work/bus_address")"
    export DBUS_SESSION_BUS_ADDRESS
    GSETTINGS_BACKEND=memory /usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/a11y_bus.log" 2>&1 &
    launcher=$!
    pids+=("$launcher")
    end=$(deadline)
    until dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
            >/dev/null 2>&1; do
        kill -0 "$launcher" 2>/dev/null || { cat "$work/a11y_bus.log" >&2; fail "the accessibility bus ended at its start"; }
        [ "$SECONDS" -lt "$end" ] || fail "the accessibility bus did not start within $patience seconds"
        sleep 0.1
    done
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled variant:boolean:true \
        >/dev/null || fail "could not switch accessibility on"
}

# end_tree PID: ends the process and all it started, the last started
# first, each collected by its parent before the parent ends, so none is
# left behind, running or unreaped.
end_tree() {
    local pid="$1" child
    for child in $(pgrep -P "$pid" || true); do end_tree "$child"; done
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 30); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
}
# end_all: ends the program and the buses with all they started, then
# cleans up; a check that starts the buses traps EXIT with it.
end_all() {
    local pid
    for pid in ${app_pid:-} ${launcher:-} ${bus:-}; do end_tree "$pid"; done
    cleanup
}
