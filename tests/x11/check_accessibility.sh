#!/usr/bin/env bash
# Checks what a screen reader gets from the real program in a real X server:
# a session bus of the check's own with the accessibility bus (at-spi2-core)
# on it, accessibility switched on as a desktop does it, and a client of
# Debian's python3-pyatspi (accessibility_client.py) that reads the tree,
# clicks by mouse, keyboard and accessible action, and listens to the events.
# Usage: check_accessibility.sh path/to/virlan
set -euo pipefail

check_name="accessibility check"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/x11_session.sh"

check_folders "$1"

source "$here/virlan_window.sh"
use_fresh_home
start_x_server

trap end_all EXIT

start_accessibility_buses

# What a screen reader hears as the window comes up: a client that listens
# before the program starts.
/usr/bin/python3 "$here/accessibility_client.py" --start "$work/listening" "$patience" >"$work/start.log" 2>&1 &
listener=$!
pids+=("$listener")
end=$(deadline)
until [ -e "$work/listening" ]; do
    kill -0 "$listener" 2>/dev/null || { cat "$work/start.log" >&2; fail "the listener ended at its start"; }
    [ "$SECONDS" -lt "$end" ] || fail "the listener did not listen within $patience seconds"
    sleep 0.1
done

start_program
heard=0
wait "$listener" || heard=$?
forget_pid "$listener"
cat "$work/start.log"
[ "$heard" = 0 ] || { cat "$app_err" >&2; fail "see above"; }
/usr/bin/python3 "$here/accessibility_client.py" "$app_pid" "$patience" || { cat "$app_err" >&2; fail "see above"; }
/usr/bin/python3 "$here/construction_client.py" "$app_pid" "$patience" || { cat "$app_err" >&2; fail "see above"; }
answers "$win" || fail "the main window does not answer"

echo "accessibility check: passed"
