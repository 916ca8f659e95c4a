#!/usr/bin/env bash
# Checks that an unsaved graph outlives the X server killed under the
# program, where no signal reaches the program and nothing can be asked: an
# edge is typed, the recovery copy must hold the graph within the check's
# patience, Xvfb is killed with SIGKILL, and the program must end with the
# copy still whole and nothing else left in the recovery folder. The program
# then starts on a new X server with the same state folder: it must offer the
# graph in a question box before anything else, take it on «Да» (the default
# button) and keep it again as unsaved work; closing the window then asks,
# «Да» saves it through the save dialog, and the recovery folder must be
# empty once the program has ended.
# Usage: check_x_server_killed.sh path/to/virlan
set -euo pipefail

check_name="X server killed check"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/x11_session.sh"

check_folders "$1"
sanitizer_environment
use_fresh_home
export XDG_STATE_HOME="$work/state"
recovered="$XDG_STATE_HOME/virlan/recovered.txt"

source "$here/virlan_window.sh"

# Where the first vertex's box stands in the editing panel, in window coordinates.
first_vertex=(360 225)
# The default graph and the edge typed, in the saved form.
printf '0 2\r\n0 6\r\n1 2\r\n2 5\r\n3 5\r\n4 6\r\n1 4\r\n2 4\r\n7 9' >"$work/expected"

# wait_recovered: waits until the recovery file holds the expected graph.
wait_recovered() {
    local end
    end=$(deadline)
    while [ "$SECONDS" -lt "$end" ]; do
        cmp -s "$recovered" "$work/expected" && return 0
        sleep 0.1
    done
    return 1
}

# The recovery folder's entries, hidden ones too, one a line.
state_entries() { ls -A "$XDG_STATE_HOME/virlan" 2>/dev/null || true; }

# The X server that start_x_server started last, by the process's own name.
x_server_pid() {
    local pid found=""
    for pid in "${pids[@]}"; do
        [ "$(cat "/proc/$pid/comm" 2>/dev/null || true)" = Xvfb ] && found="$pid"
    done
    echo "$found"
}

echo "-- an edge typed, the recovery copy written, the X server killed"
start_x_server
# The lost connection ends the program from inside Qt, with everything still
# allocated: a leak check there reports what an ordinary end frees (the
# font library's cache). Memory errors and undefined behaviour are still
# reported; the second run below has the leak check too.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" start_program
click_at "${first_vertex[@]}"
xdotool type --delay 50 7
xdotool key Tab
xdotool type --delay 50 9
xdotool key Return
settle
wait_recovered || fail "the recovery file does not hold the graph with the typed edge 7 9 within $patience seconds"
[ "$(stat -c %a "$recovered")" = 600 ] || fail "the recovery file has mode $(stat -c %a "$recovered"), not 600"

xvfb="$(x_server_pid)"
[ -n "$xvfb" ] || fail "the X server's process was not found"
kill -KILL "$xvfb"
wait "$xvfb" 2>/dev/null || true
forget_pid "$xvfb"
wait_exit "$app_pid"
[ "$exit_code" != running ] || fail "the program still runs $patience seconds after its X server was killed"
echo "   the program ended with exit status $exit_code"
sanitizer_report "$app_err" >"$work/sanitizer"
[ ! -s "$work/sanitizer" ] || { cat "$work/sanitizer" >&2; fail "a sanitizer report as the X server went"; }
cmp -s "$recovered" "$work/expected" || fail "the recovery file no longer holds the graph once the program has ended"
[ "$(state_entries)" = recovered.txt ] || fail "the recovery folder holds more than the recovery file: $(state_entries | tr '\n' ' ')"

echo "-- a new X server: the next start offers the graph"
start_x_server
runs=$((runs + 1))
app_err="$work/virlan.$runs.err"
(cd "$files" && exec "$program") >"$work/virlan.$runs.out" 2>"$app_err" &
app_pid=$!
pids+=("$app_pid")
# The main window and, transient for it, the question box.
win=""
box=""
end=$(deadline)
while [ "$SECONDS" -lt "$end" ] && { [ -z "$win" ] || [ -z "$box" ]; }; do
    program_ended && { cat "$app_err" >&2; fail "the program ended at its start"; }
    for id in $(xdotool search --onlyvisible --pid "$app_pid" --name '^Вирлан$' 2>/dev/null || true); do
        if xprop -id "$id" WM_TRANSIENT_FOR 2>/dev/null | grep -q 'window id'; then
            box="$id"
        else
            win="$id"
        fi
    done
    sleep 0.1
done
[ -n "$win" ] || fail "no window named Вирлан appeared within $patience seconds"
[ -n "$box" ] || fail "the start asked nothing: no question box came up over the window within $patience seconds"
xdotool windowactivate "$box" >/dev/null 2>&1 || true
wait_active "$box" || fail "the question box did not become active"
answers "$box" || fail "the question box does not answer"
xdotool key Return
settle
# Taken: the graph is the window's unsaved work again, and so kept again.
[ ! -e "$recovered" ] || cmp -s "$recovered" "$work/expected" || fail "the recovery file changed at the start"
wait_recovered || fail "the graph taken at start is not kept as unsaved work within $patience seconds"

echo "-- closing: «Да» saves the graph, and the recovery file goes"
xdotool key alt+F4
dialog="$(wait_active_other "$win")"
[ -n "$dialog" ] || fail "closing asked nothing about the unsaved graph"
answers "$dialog" || fail "the question on closing does not answer"
xdotool key Return
dialog="$(wait_active_other "$win")"
[ -n "$dialog" ] || fail "no save dialog came up after «Да»"
answers "$dialog" || fail "the save dialog does not answer"
sleep 0.2
xdotool key ctrl+a
xdotool type --delay 15 "$files/saved.txt"
sleep 0.2
xdotool key Return
wait_exit "$app_pid"
[ "$exit_code" = 0 ] || fail "the program did not end with exit code 0 after the save ($exit_code)"
cmp -s "$files/saved.txt" "$work/expected" || fail "the file saved at closing does not hold the graph"
[ -z "$(state_entries)" ] || fail "the recovery folder is not empty after the save: $(state_entries | tr '\n' ' ')"
sanitizer_report "$app_err" >"$work/sanitizer"
[ ! -s "$work/sanitizer" ] || { cat "$work/sanitizer" >&2; fail "a sanitizer report"; }

echo "X server killed check: passed"
