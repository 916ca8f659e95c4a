#!/usr/bin/env bash
# Checks that the program writes nothing on disk but the files that the user
# saves and the recovery copy of a graph not yet saved, leaves no process
# behind, and reads no file in the kernel's folders when a file dialog lists
# them: one session under strace, which follows every process the program
# starts, with a fresh empty home and no D-Bus session bus set, types an edge
# (the recovery copy must then be written, in the recovery folder
# ~/.local/state/virlan), saves once through the save dialog (the recovery
# copy must then be gone), opens both file dialogs, goes into /proc,
# /sys/kernel and /dev in each and cancels it, loads the saved file back, and
# ends by closing the window (so that anything kept for the next start would
# be written then). Every successful call, by the program or by a process it
# started, that creates, opens for writing, renames, links or removes a file
# or a folder is listed; any of them on another path than the saved file, the
# recovery folder's own files (recovered.txt and the hidden files its writes
# go through) and the folders on the way to it fails the check (/dev and /proc
# aside). So does a process it started that still runs once the program has
# ended, and a file right inside one of those three folders opened for
# reading.
# Usage: check_file_writes.sh path/to/virlan
set -euo pipefail

check_name="file writes check"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/x11_session.sh"

program="$(realpath "$1")"
files="$work/files"
mkdir -p "$files" "$work/trace"
saved="$files/saved.txt"
kernel_folders=(/proc /sys/kernel /dev)

use_fresh_home
# The recovery folder, as the program takes it with XDG_STATE_HOME unset.
recovery_folder="$HOME/.local/state/virlan"
# No session bus, as on a desktop that runs none or in CI. libdbus would then
# start one through the first dbus-launch on the PATH: a stand-in comes first
# here, which does what matters of what the real one does (it keeps a file
# under the home folder and leaves a process running), so that such a start
# shows whether the real one is installed or not.
unset DBUS_SESSION_BUS_ADDRESS DBUS_STARTER_ADDRESS DBUS_STARTER_BUS_TYPE
mkdir -p "$work/bin"
cat >"$work/bin/dbus-launch" <<'STAND_IN'
#!/bin/sh
mkdir -p "$HOME/.dbus/session-bus"
echo "a session bus was started" >"$HOME/.dbus/session-bus/stand-in"
setsid sleep 300 </dev/null >/dev/null 2>&1 &
exit 1
STAND_IN
chmod +x "$work/bin/dbus-launch"
export PATH="$work/bin:$PATH"

source "$here/virlan_window.sh"
start_x_server

echo "-- one session under strace: an edge typed, one save, both dialogs through the kernel's folders and cancelled, one load"
start_program strace --follow-forks --output-separately -y -e trace=%file -o "$work/trace/virlan"
# The program itself is strace's child; it is ended too if the check stops.
traced_pid="$(xdotool getwindowpid "$win")"
pids+=("$traced_pid")
# The edge 7 9, typed in the editing panel's two boxes, the first one clicked.
click_at 360 225
xdotool type --delay 50 7
xdotool key Tab
xdotool type --delay 50 9
xdotool key Return
settle
printf '0 2\r\n0 6\r\n1 2\r\n2 5\r\n3 5\r\n4 6\r\n1 4\r\n2 4\r\n7 9' >"$work/edited"
end=$(deadline)
until cmp -s "$recovery_folder/recovered.txt" "$work/edited"; do
    [ "$SECONDS" -lt "$end" ] || fail "the recovery copy of the edited graph was not written within $patience seconds"
    sleep 0.1
done
click_at "${done_button[@]}"
# Saved first, so that the load asks nothing about unsaved work.
open_file_dialog save
choose_in_dialog "$saved"
settle
cmp -s "$saved" "$work/edited" || fail "the save through the dialog did not write the edited graph to $saved"
[ -z "$(ls -A "$recovery_folder")" ] || fail "the recovery folder is not empty after the save: $(ls -A "$recovery_folder")"
for kind in save load; do
    open_file_dialog "$kind"
    for folder in "${kernel_folders[@]}"; do
        type_in_dialog "$folder/"
        xdotool key Return
        sleep 2
        answers "$dialog" || fail "the $kind dialog stops answering in $folder"
    done
    leave_dialog
    settle
done
open_file_dialog load
choose_in_dialog "$saved"
settle
[ "$(active_window)" = "$win" ] || fail "a message box came up after loading the saved file"
xdotool key alt+F4

# strace ends once every process it follows has ended; the program has ended
# when its own process has.
end=$(deadline)
while [ "$SECONDS" -lt "$end" ]; do
    kill -0 "$traced_pid" 2>/dev/null || break
    sleep 0.1
done
! kill -0 "$traced_pid" 2>/dev/null || fail "closing the window did not end the program"
forget_pid "$traced_pid"
sleep 0.5
# A process with a trace file that strace still follows was started by the
# program and outlives it.
left=()
for trace in "$work/trace"/virlan.*; do
    pid="${trace##*.}"
    tracer="$(awk '$1 == "TracerPid:" { print $2 }' "/proc/$pid/status" 2>/dev/null || true)"
    if [ "$tracer" = "$app_pid" ]; then
        left+=("$pid")
        pids+=("$pid")
    fi
done
if [ ${#left[@]} -gt 0 ]; then
    echo "still running after the program ended:" >&2
    ps -o pid=,args= -p "$(IFS=,; echo "${left[*]}")" | sed 's/^/   /' >&2 || true
    kill -KILL "${left[@]}" 2>/dev/null || true
fi
wait_exit "$app_pid"
# strace ends with the exit status of the program it ran.
[ "$exit_code" = "0" ] || fail "closing the window did not end the program with exit code 0 ($exit_code)"

/usr/bin/python3 "$here/files_written.py" "$files" "$work/trace"/virlan.* | sort -u >"$work/written"
echo "files written (call, path, process):"
sed 's/^/   /' "$work/written"
# The save writes a hidden file ".saved.txt.XXXXXX" beside the saved file and
# renames it over it; the recovery copy does the same in its folder, which is
# made with the folders on its way.
on_the_way="$HOME/.local|$HOME/.local/state|$recovery_folder"
others="$(awk -F'\t' -v saved="$saved" -v hidden="$files/.saved.txt." -v recovered="$recovery_folder/recovered.txt" \
    -v recovering="$recovery_folder/.recovered.txt." -v folders="$on_the_way" '
    BEGIN { split(folders, list, "|"); for (i in list) folder[list[i]] = 1 }
    $2 == saved || index($2, hidden) == 1 || $2 ~ /^\/(dev|proc)\// { next }
    $2 == recovered || (index($2, recovering) == 1 && length($2) == length(recovering) + 6) { next }
    $1 == "mkdir" && ($2 in folder) { next }
    { print }' "$work/written")"
if [ -n "$others" ]; then
    echo "written besides the saved file and the recovery copy:" >&2
    printf '%s\n' "$others" | sed 's/^/   /' >&2
fi
read_in=()
for folder in "${kernel_folders[@]}"; do read_in+=(--read-in "$folder"); done
/usr/bin/python3 "$here/files_written.py" "${read_in[@]}" "$files" "$work/trace"/virlan.* | sort -u >"$work/read"
if [ -s "$work/read" ]; then
    echo "read in ${kernel_folders[*]}:" >&2
    sed 's/^/   /' "$work/read" >&2
fi

[ ${#left[@]} -eq 0 ] || fail "the program left processes running after it ended"
[ -z "$others" ] || fail "the program or a process it started wrote other files than the one saved and the recovery copy"
[ ! -s "$work/read" ] || fail "files right in ${kernel_folders[*]} were opened for reading while the dialogs listed them"
grep -q "	$saved	" "$work/written" || fail "the trace shows no write of the saved file $saved"
grep -q "	$recovery_folder/recovered.txt	" "$work/written" || fail "the trace shows no write of the recovery copy"
[ -z "$(ls -A "$recovery_folder")" ] || fail "the recovery folder is not empty at the end: $(ls -A "$recovery_folder")"
leftovers="$(find "$files" -maxdepth 1 -name '.saved.txt.*')"
[ -z "$leftovers" ] || fail "the save left its hidden file behind: $leftovers"

echo "file writes check: passed"
