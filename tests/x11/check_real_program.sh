#!/usr/bin/env bash
# Checks the real program in a real X server (Xvfb) with a light window
# manager, driven by xdotool as a user would: the window and its size, one
# whole conversion cycle by mouse with the red arrow checked at every stage,
# the keyboard at start-up (Enter opens the about box, Esc ends the program)
# and closing through the window manager.
# Usage: check_real_program.sh path/to/virlan screenshot-folder
set -euo pipefail

check_name="real program check"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/x11_session.sh"

check_folders "$1" "$2"

source "$here/virlan_window.sh"
start_x_server

shot() { import -window "$win" "$shots/$1.png"; }

# The colour of one pixel of a screenshot, as ImageMagick names it.
pixel() { convert "$shots/$1.png" -format "%[pixel:p{$2,$3}]" info:; }

# expect_colour SHOT WHAT X Y NAME...: the pixel must have one of the names.
expect_colour() {
    local name="$1" what="$2" x="$3" y="$4" colour
    shift 4
    colour="$(pixel "$name" "$x" "$y")"
    local want
    for want in "$@"; do
        [ "$colour" = "$want" ] && return 0
    done
    fail "$what should be $1 in $name.png, is $colour"
}
expect_red() { expect_colour "$@" red "srgb(255,0,0)"; }
expect_black() { expect_colour "$@" black "srgb(0,0,0)" "gray(0)"; }

# Points inside the shafts of the four arrows, in window coordinates.
arrow_at=([1]="110 139" [2]="350 300" [3]="470 475" [4]="400 643")

# steps CLICKS SHOT RED BLACK WHEN: clicks "Шаг >>" CLICKS times, takes the
# screenshot SHOT once the window has handled the clicks and painted, and
# checks that arrow RED is red and arrow BLACK black.
steps() {
    local clicks="$1" name="$2" red="$3" black="$4" when="$5"
    for _ in $(seq "$clicks"); do click_at "${step_button[@]}"; done
    settle
    shot "$name"
    # shellcheck disable=SC2086 # the coordinates are two words
    expect_red "$name" "arrow $red $when" ${arrow_at[$red]}
    # shellcheck disable=SC2086
    expect_black "$name" "arrow $black $when" ${arrow_at[$black]}
}

echo "-- window and a whole cycle by mouse"
start_program
size="$(xdotool getwindowgeometry "$win" | sed -n 's/.*Geometry: //p')"
[ "$size" = "785x654" ] || fail "client area is $size, not 785x654"
# The window manager's frame is centred on the screen, within 2 pixels, as
# soon as the window manager has told the program how large its frame is.
read -r screen_w screen_h < <(xdotool getdisplaygeometry)
end=$(deadline)
while [ "$SECONDS" -lt "$end" ]; do
    program_ended && fail "the program ended while the window was being centred"
    read -r left right top bottom < <(xprop -id "$win" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    client_x="$(xwininfo -id "$win" | sed -n 's/.*Absolute upper-left X: *//p')"
    client_y="$(xwininfo -id "$win" | sed -n 's/.*Absolute upper-left Y: *//p')"
    off_x=$(( (client_x - left) * 2 + left + 785 + right - screen_w ))
    off_y=$(( (client_y - top) * 2 + top + 654 + bottom - screen_h ))
    [ "${off_x#-}" -le 4 ] && [ "${off_y#-}" -le 4 ] && break
    sleep 0.1
done
[ "${off_x#-}" -le 4 ] && [ "${off_y#-}" -le 4 ] \
    || fail "the framed window is off the screen's centre by $((off_x / 2)),$((off_y / 2)) pixels"
steps 0 start 1 3 "at start"
click_at "${done_button[@]}"
# One screenshot in the middle of each stage, and one at each stage's start.
# The first click reads the first edge and writes the first column: the item
# carries the read fill, cell (1, 1) of the incidence matrix the written fill.
steps 1 stage0 1 3 "after the first click"
expect_colour stage0 "the first item of the edge-list view" 70 36 "the read fill" "srgb(168,204,255)"
expect_colour stage0 "cell (1, 1) of the incidence matrix" 216 49 "the written fill" "srgb(255,196,77)"
steps 7 stage1_start 2 1 "after stage 0"
steps 3 stage1 2 1 "in stage 1"
steps 5 stage2_start 3 2 "after stage 1"
steps 3 stage2 3 2 "in stage 2"
steps 7 stage3_start 4 3 "after stage 2"
steps 4 stage3 4 3 "in stage 3"
steps 5 restarted 1 4 "after the restart"
kill "$app_pid" 2>/dev/null || true
wait "$app_pid" 2>/dev/null || true
forget_pid "$app_pid"

echo "-- keyboard at start-up: Enter opens the about box, Enter closes it, Esc ends the program"
start_program
xdotool key Return
about="$(wait_window 'О программе')"
[ -n "$about" ] || fail "Enter right after start did not open the about box"
answers "$about" || fail "the about box does not answer"
import -window root "$shots/about.png"
xdotool key Return
wait_no_window 'О программе' || fail "Enter did not close the about box"
# Esc goes to the main window once it has the focus back.
settle
xdotool key Escape
wait_exit "$app_pid"
[ "$exit_code" = "0" ] || fail "Esc did not end the program with exit code 0 within $patience seconds ($exit_code)"

echo "-- closing through the window manager"
start_program
xdotool key alt+F4
wait_exit "$app_pid"
[ "$exit_code" = "0" ] || fail "closing the window did not end the program with exit code 0 ($exit_code)"

echo "real program check: passed (screenshots in $shots)"
