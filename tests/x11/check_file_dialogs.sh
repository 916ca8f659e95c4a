#!/usr/bin/env bash
# Checks the save and the load through the real file dialogs, in a real X
# server, driven by xdotool as a user would: the default graph saved through
# the save dialog must be the exact bytes of the edge list format; loading it
# back through the open dialog must bring the views back to the committed
# graph; a malformed file must change nothing on screen and bring up the error
# report, closed with Enter. Typing a folder of the kernel (/proc/, /dev/)
# into the name box of either dialog, and going into it, must leave the
# program answering; after /dev/zero is refused, the next dialog must open
# outside /dev. The program must be built with -DVIRLAN_TRACE_MODAL=ON, which
# prints each message box and where each file dialog opens on standard error;
# built with the sanitizers, the run must also leave no sanitizer report.
# Usage: check_file_dialogs.sh path/to/virlan screenshot-folder
set -euo pipefail

check_name="file dialog check"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/x11_session.sh"

check_folders "$1" "$2"
use_fresh_home
sanitizer_environment

source "$here/virlan_window.sh"
start_x_server

# Screenshots: of the main window alone, and of the whole screen.
shot() { import -window "$win" "$shots/$1.png"; }
shot_root() { import -window root "$shots/$1.png"; }

# The four views (edge list, incidence matrix, adjacency matrix, adjacency
# lists) as WIDTHxHEIGHT+LEFT+TOP in window coordinates.
views=("89x593+8+8" "281x281+168+8" "281x265+168+336" "257x241+520+360")
view_names=("edge list" "incidence matrix" "adjacency matrix" "adjacency lists")

# The number of pixels in which view I differs between two screenshots.
view_difference() {
    local a="$1" b="$2" i="$3" difference
    convert "$shots/$a.png" -crop "${views[$i]}" +repage "$work/view-a.png"
    convert "$shots/$b.png" -crop "${views[$i]}" +repage "$work/view-b.png"
    # compare exits with 1 when the pictures differ; it prints the count either way.
    difference="$(compare -metric AE "$work/view-a.png" "$work/view-b.png" null: 2>&1 || true)"
    [[ "$difference" =~ ^[0-9]+$ ]] || fail "comparing $a.png with $b.png: $difference"
    echo "$difference"
}

# expect_same_views A B WHEN: each view must look the same in both screenshots.
expect_same_views() {
    local i difference
    for i in "${!views[@]}"; do
        difference="$(view_difference "$1" "$2" "$i")"
        [ "$difference" = "0" ] || fail "the ${view_names[$i]} differs between $1.png and $2.png ($difference pixels) $3"
    done
}

echo "-- save the default graph through the save dialog"
start_program
click_at "${done_button[@]}"
shot committed
# A few steps change the views, so that the load below must really put the
# committed graph back.
for _ in 1 2 3 4 5; do click_at "${step_button[@]}"; done
shot stepped
changed=0
for i in "${!views[@]}"; do
    difference="$(view_difference committed stepped "$i")"
    [ "$difference" = "0" ] || changed=1
done
[ "$changed" = 1 ] || fail "five steps changed no view"

open_file_dialog save
shot_root save-dialog
choose_in_dialog "$files/saved.txt"
settle
[ -f "$files/saved.txt" ] || fail "the save dialog's path $files/saved.txt was not written"
printf '0 2\r\n0 6\r\n1 2\r\n2 5\r\n3 5\r\n4 6\r\n1 4\r\n2 4' >"$work/expected.txt"
if ! cmp "$work/expected.txt" "$files/saved.txt"; then
    od -c "$files/saved.txt" >&2
    fail "the saved file is not the 38 bytes of the default graph"
fi

echo "-- load it back through the open dialog"
open_file_dialog load
shot_root open-dialog
choose_in_dialog "$files/saved.txt"
settle
shot loaded
expect_same_views committed loaded "after loading the saved graph"

echo "-- a malformed file changes nothing and is reported"
printf '0 2\r\n1 x' >"$files/bad.txt"
boxes_before="$(box_lines "$app_err" | wc -l)"
open_file_dialog load
choose_in_dialog "$files/bad.txt"
box="$(wait_active_other "$win")"
[ -n "$box" ] || fail "no error report came up for $files/bad.txt"
sleep 0.3
shot_root bad-file-report
box_title="$(xdotool getwindowname "$box")"
[ "$box_title" = "Вирлан" ] || fail "the error report's caption is '$box_title', not Вирлан"
# The program prints the line as it shows the box; a line still on its way
# is waited for.
report=""
end=$(deadline)
while [ "$SECONDS" -lt "$end" ]; do
    report="$(box_lines "$app_err" | tail -n +"$((boxes_before + 1))")"
    [ -n "$report" ] && break
    program_ended && break
    sleep 0.1
done
[ -n "$report" ] || fail "the program printed no message box line (built without -DVIRLAN_TRACE_MODAL=ON?)"
[ "$(printf '%s\n' "$report" | wc -l)" = 1 ] || fail "more than one message box: $report"
caption="$(cut -f1 <<<"$report")"
text="$(cut -f2 <<<"$report")"
detail="$(cut -f3- <<<"$report")"
[ "$caption" = "Вирлан" ] || fail "the error report's caption is '$caption', not Вирлан"
[ "$text" = "Invalid numeric input." ] || fail "the error report says '$text', not 'Invalid numeric input.'"
[ -n "$detail" ] || fail "the error report for a malformed file has no detail line"
echo "   error report: $caption | $text | $detail"
xdotool key Return
settle
shot after-bad-file
expect_same_views loaded after-bad-file "after the malformed file"

echo "-- the kernel's folders typed into the name box"
# Run as root, every file there can be opened; a read of /proc/kmsg waits for
# the kernel's next message, and a dialog that guessed types from contents
# would hang the program.
for kind in load save; do
    for folder in /proc/ /dev/; do
        open_file_dialog "$kind"
        type_in_dialog "$folder"
        sleep 1
        answers "$dialog" || fail "the $kind dialog stops answering once $folder is typed into its name box"
        # Enter on a folder goes into it; the dialog lists it and stays.
        xdotool key Return
        sleep 1.5
        answers "$dialog" || fail "the $kind dialog stops answering in $folder"
        shot_root "$kind-dialog-in-$(basename "$folder")"
        leave_dialog
        settle
    done
done

echo "-- after /dev/zero is refused, the next dialog opens outside /dev"
boxes_before="$(box_lines "$app_err" | wc -l)"
open_file_dialog load
choose_in_dialog /dev/zero
box="$(wait_active_other "$win")"
[ -n "$box" ] || fail "no error report came up for /dev/zero"
sleep 0.3
shot_root dev-zero-report
report="$(box_lines "$app_err" | tail -n +"$((boxes_before + 1))")"
[[ "$(cut -f3- <<<"$report")" == *"/dev/zero"* ]] || fail "the error report for /dev/zero says '$report'"
echo "   error report: ${report//$'\t'/ | }"
xdotool key Return
settle
dialogs_before="$(dialog_lines "$app_err" | wc -l)"
open_file_dialog load
shot_root open-dialog-after-dev-zero
opened=""
end=$(deadline)
while [ "$SECONDS" -lt "$end" ]; do
    opened="$(dialog_lines "$app_err" | tail -n +"$((dialogs_before + 1))" | cut -f2)"
    [ -n "$opened" ] && break
    program_ended && break
    sleep 0.1
done
[ -n "$opened" ] || fail "the program printed no file dialog line (built without -DVIRLAN_TRACE_MODAL=ON?)"
[ "$opened" = "$files" ] || fail "after /dev/zero the open dialog opens in $opened, not in the program's folder $files"
echo "   the open dialog opens in $opened"
cancel_dialog
settle

echo "-- closing through the window manager"
xdotool key alt+F4
wait_exit "$app_pid"
report="$(sanitizer_report "$app_err")"
[ -z "$report" ] || { printf '%s\n' "$report" >&2; fail "the sanitizers reported errors"; }
[ "$exit_code" = "0" ] || fail "closing the window did not end the program with exit code 0 ($exit_code)"

echo "file dialog check: passed (screenshots in $shots)"
