#!/usr/bin/env bash
# Checks that the program writes nothing on disk but the files that the user
# saves: one session under strace, with a fresh empty home, opens and cancels
# both file dialogs, saves once through the save dialog and loads that file
# back, and ends by closing the window (so that anything kept for the next
# start would be written then). Every successful call that creates, opens for
# writing, renames, links or removes a file or a folder is listed; any of them
# on another path than the saved file fails the check (/dev and /proc aside).
# Usage: check_file_writes.sh path/to/virlan
set -euo pipefail

check_name="file writes check"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/x11_session.sh"

program="$(realpath "$1")"
files="$work/files"
mkdir -p "$files" "$work/trace"
saved="$files/saved.txt"

use_fresh_home

source "$here/virlan_window.sh"
start_x_server

echo "-- one session under strace: both dialogs cancelled, one save, one load"
start_program strace -ff -y -e trace=%file -o "$work/trace/virlan"
# The program itself is strace's child; it is ended too if the check stops.
traced_pid="$(xdotool getwindowpid "$win")"
pids+=("$traced_pid")
click_at "${done_button[@]}"
open_file_dialog save
cancel_dialog
settle
open_file_dialog load
cancel_dialog
settle
open_file_dialog save
choose_in_dialog "$saved"
settle
[ -s "$saved" ] || fail "the save through the dialog wrote nothing to $saved"
open_file_dialog load
choose_in_dialog "$saved"
settle
[ "$(active_window)" = "$win" ] || fail "a message box came up after loading the saved file"
xdotool key alt+F4
wait_exit "$app_pid" 100
forget_pid "$traced_pid"
# strace ends with the exit status of the program it ran.
[ "$exit_code" = "0" ] || fail "closing the window did not end the program with exit code 0 ($exit_code)"

/usr/bin/python3 "$here/files_written.py" "$files" "$work/trace"/virlan.* | sort -u >"$work/written"
echo "files written (call, path):"
sed 's/^/   /' "$work/written"
others="$(awk -F'\t' -v saved="$saved" '$2 != saved && $2 !~ /^\/(dev|proc)\// { print }' "$work/written")"
if [ -n "$others" ]; then
    echo "written besides the saved file:" >&2
    printf '%s\n' "$others" | sed 's/^/   /' >&2
    fail "the program wrote other files than the one saved"
fi
grep -q "	$saved\$" "$work/written" || fail "the trace shows no write of the saved file $saved"

echo "file writes check: passed"
