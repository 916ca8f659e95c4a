#!/usr/bin/env bash
# Checks the lecture and the self-check in the real program, in a real X
# server with a window manager, driven by keys and clicks as a teacher's
# presenter remote and a learner's mouse would:
# - PgDn three times, then PgUp once: the window equals, pixel for pixel, the
#   window after two clicks;
# - F5 fills a 1920 x 1080 screen, F6 shows the close-up of each stage, Esc
#   leaves both;
# - the self-check mode: two vertices of the drawing clicked as the answer,
#   one step, the right rings drawn;
# - the window at 200 % on a larger screen.
# Screenshots of each land in the screenshot folder.
# Usage: check_lecture.sh path/to/virlan screenshot-folder
set -euo pipefail

check_name="lecture check"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/x11_session.sh"

check_folders "$1" "$2"

source "$here/virlan_window.sh"

window_shot() { import -window "$win" "$shots/$1.png"; }
screen_shot() { import -window root "$shots/$1.png"; }
# Waits until the program has handled the keys and painted.
settled() {
    answers "$win" || fail "the window does not answer"
    sleep 0.3
    answers "$win" || fail "the window does not answer"
}
keys() {
    local key
    for key in "$@"; do xdotool key "$key"; sleep 0.1; done
    settled
}
# expect_size WIDTH HEIGHT WHEN: the window must come to be WIDTH x HEIGHT
# (the window manager applies the size the program asks for a moment later).
expect_size() {
    local width height end
    end=$(deadline)
    while true; do
        read -r width height < <(xwininfo -id "$win" | awk '/^  Width:/ {w=$2} /^  Height:/ {h=$2} END {print w, h}')
        [ "$width x $height" = "$1 x $2" ] && return 0
        program_ended && fail "the program ended $3"
        [ "$SECONDS" -lt "$end" ] || fail "$3 the window is $width x $height, not $1 x $2"
        sleep 0.1
    done
}

# expect_filled WHEN: the window fills the screen as the window manager
# knows it: at 0,0, the screen's size, no frame, marked full screen.
expect_filled() {
    local end place state frame
    expect_size 1920 1080 "$1"
    end=$(deadline)
    while true; do
        place="$(xwininfo -id "$win" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} END {print x "," y}')"
        state="$(xprop -id "$win" _NET_WM_STATE 2>/dev/null)"
        frame="$(xprop -id "$win" _NET_FRAME_EXTENTS 2>/dev/null)"
        if [ "$place" = "0,0" ] && [[ "$state" == *_NET_WM_STATE_FULLSCREEN* ]] \
            && { [[ "$frame" == *"0, 0, 0, 0"* ]] || [[ "$frame" == *"not found"* ]]; }; then
            return 0
        fi
        program_ended && fail "the program ended $1"
        [ "$SECONDS" -lt "$end" ] || fail "$1 the window is at $place, $state, $frame"
        sleep 0.1
    done
}

echo "-- --fill-screen gives the window F5 gives"
start_x_server 1920x1080
program_args=(--fill-screen)
start_program
expect_filled "started with --fill-screen,"
keys Escape
expect_size 785 654 "after Esc in the filled screen"
kill "$app_pid" 2>/dev/null || true
wait "$app_pid" 2>/dev/null || true
forget_pid "$app_pid"
program_args=()

echo "-- back and forth with a presenter remote's keys (1920 x 1080)"
start_program
click_at "${done_button[@]}"
keys Next Next
window_shot after_two_clicks
keys Next Prior
window_shot three_clicks_then_one_back
differing="$(compare -metric AE "$shots/after_two_clicks.png" "$shots/three_clicks_then_one_back.png" null: 2>&1 || true)"
[ "$differing" = "0" ] || fail "after PgDn three times and PgUp once, $differing pixels differ from the window after two clicks"

echo "-- the window filling the screen, and the close-up of each stage"
keys F5
expect_filled "after F5,"
screen_shot fill_screen_1920x1080
keys F6
screen_shot close_up_stage0
# From click 2: stage 1 begins after click 8, stage 2 after 16, stage 3 after 26.
keys Next Next Next Next Next Next Next
screen_shot close_up_stage1
keys Next Next Next Next Next Next Next Next Next
screen_shot close_up_stage2
keys Next Next Next Next Next Next Next Next Next Next Next
screen_shot close_up_stage3
keys Escape
[ -n "$(wait_window 'Вирлан')" ] || fail "Esc in the close-up ended the program"
keys Escape
expect_size 785 654 "after Esc twice"
kill "$app_pid" 2>/dev/null || true
wait "$app_pid" 2>/dev/null || true
forget_pid "$app_pid"

echo "-- the self-check: an answer clicked on the drawing"
start_program
click_at "${done_button[@]}"
keys F8
# Vertices 0 and 2 of the drawing (the drawing stands at 572, 252 and keeps
# its vertices in fixed places): the ends of the first edge, 0;2.
click_at 656 273
click_at 730 281
settled
window_shot self_check_answer
keys Next
window_shot self_check_verdict
# Vertex 0's ring of a right answer: green, 12 pixels from its centre.
green=0
for dx in 11 12 13; do
    for dy in -1 0 1; do
        colour="$(convert "$shots/self_check_verdict.png" -format "%[pixel:p{$((656 + dx)),$((273 + dy))}]" info:)"
        read -r r g b < <(echo "$colour" | sed 's/[^0-9,]//g; s/,/ /g')
        if [ "${g:-0}" -gt $((${r:-0} + 40)) ] && [ "${g:-0}" -gt $((${b:-0} + 40)) ]; then green=1; fi
    done
done
[ "$green" = 1 ] || fail "no green ring of a right answer around vertex 0 after the step"
# The question and the verdict of each of the other stages, for the record:
# at its first click, answered right on the drawing (the window keeps its
# vertices in place: 0 at 656, 273; 2 at 730, 281; 6 at 656, 336).
keys Next Next Next Next Next Next Next
click_at 656 273
click_at 730 281
settled
window_shot self_check_stage1_question
keys Next
window_shot self_check_stage1_verdict
keys Next Next Next Next Next Next Next
click_at 730 281
click_at 656 336
settled
window_shot self_check_stage2_question
keys Next
window_shot self_check_stage2_verdict
keys Next Next Next Next Next Next Next Next Next
click_at 656 273
click_at 730 281
settled
window_shot self_check_stage3_question
keys Next
window_shot self_check_stage3_verdict
kill "$app_pid" 2>/dev/null || true
wait "$app_pid" 2>/dev/null || true
forget_pid "$app_pid"

echo "-- the window at 200 % (2560 x 1440)"
start_x_server 2560x1440
program_args=(--scale 200)
start_program
expect_size 1570 1308 "at 200 %"
xdotool mousemove --window "$win" $((done_button[0] * 2)) $((done_button[1] * 2)) click 1
sleep 0.2
keys Next Next Next Next Next Next Next Next Next Next Next Next Next Next Next Next Next Next Next
window_shot scale_200

echo "lecture check: passed (screenshots in $shots)"
