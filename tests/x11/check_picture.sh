#!/usr/bin/env bash
# Checks "Сохранить картинку" (F12) in the real program, in a real X server,
# through its real save dialog driven by xdotool: a PNG saved at 100 % must be
# the window as the X server shows it, but for anti-aliasing; an SVG saved at
# 200 %, chosen in the dialog's "Масштаб:" list, must be twice the window's
# size; Enter on the name the dialog proposes must save "граф-шаг-5.png"
# after five clicks; a name typed without an extension that, with ".png",
# names a file there must bring up the question before it is replaced, whose
# Нет goes back to the dialog and keeps the file, and whose Да replaces it; a
# pipe chosen as the file must bring up «Ошибка» at once, without opening
# the pipe, and write nothing.
# Usage: check_picture.sh path/to/virlan screenshot-folder
set -euo pipefail

check_name="picture check"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/x11_session.sh"

check_folders "$1" "$2"
use_fresh_home

source "$here/virlan_window.sh"
start_x_server

# The underlined letters of "Масштаб:" and of «Да» are Cyrillic. Given a key
# the keyboard map lacks, xdotool maps it for a moment and back, and a program
# that reads the map after the change back sees no key. So the letters get
# keys of their own first, before the program starts, so that it reads a map
# that has them and no change of the map can come between.
/usr/bin/python3 - <<'PY' || fail "could not give the letters М and Д keys"
from Xlib import XK, display
d = display.Display()
first = d.display.info.min_keycode
keys = d.get_keyboard_mapping(first, d.display.info.max_keycode - first + 1)
free = [first + i for i, syms in enumerate(keys) if not any(syms)]
for code, letter in zip(free, ("em", "de")):
    d.change_keyboard_mapping(code, [(XK.string_to_keysym("Cyrillic_" + letter),
                                      XK.string_to_keysym("Cyrillic_" + letter.upper()))])
d.sync()
PY

# open_picture_dialog: presses F12 in the main window and waits for the dialog; sets $dialog.
open_picture_dialog() {
    # F12 as the keyboard sends it, to the main window once it is active and
    # has handled what came before.
    wait_active "$win" || fail "the main window is not active before F12"
    answers "$win" || fail "the main window does not answer"
    xdotool key F12
    dialog="$(wait_active_other "$win")"
    [ -n "$dialog" ] || fail "F12 brought up no save dialog"
    answers "$dialog" || fail "the picture's save dialog does not answer"
    sleep 0.2
}

start_program
click_at "${done_button[@]}"
for _ in 1 2 3 4 5; do click_at "${step_button[@]}"; done

echo "-- PNG at 100 %: the window as on screen"
open_picture_dialog
import -window root "$shots/picture-dialog.png"
choose_in_dialog "$files/step.png"
settle
[ -f "$files/step.png" ] || fail "$files/step.png was not written"
import -window "$win" "$shots/picture-window.png"
cp "$files/step.png" "$shots/picture-saved.png"
size_saved="$(identify -format '%wx%h' "$files/step.png")"
size_window="$(identify -format '%wx%h' "$shots/picture-window.png")"
[ "$size_saved" = "$size_window" ] || fail "the PNG is $size_saved, the window $size_window"
# compare exits with 1 when the pictures differ; it prints the count either way.
difference="$(compare -metric AE -fuzz 10% "$files/step.png" "$shots/picture-window.png" "$shots/picture-difference.png" 2>&1 || true)"
[[ "$difference" =~ ^[0-9]+$ ]] || fail "comparing the PNG with the window: $difference"
width="${size_window%x*}"
height="${size_window#*x}"
# Anti-aliasing touches a few edge pixels at most: well under one in a thousand.
[ "$difference" -le $((width * height / 1000)) ] \
    || fail "the PNG differs from the window in $difference pixels (see picture-difference.png)"
echo "   $size_saved, $difference pixels differ beyond 10 %"

echo "-- the name proposed for the click on show"
open_picture_dialog
xdotool key Return
dialog_closes || fail "the save dialog did not close after Enter on the name it proposed"
settle
[ -f "$files/граф-шаг-5.png" ] || fail "Enter on the proposed name wrote no граф-шаг-5.png: $(ls -A "$files")"

echo "-- a file there: the question, Нет back to the dialog, Да replaces it"
# The save replaces a file by another one renamed over it: a new inode.
inode="$(stat -c %i "$files/step.png")"
# ask_to_replace: Enter in the dialog, on the name typed; waits for the question over it; sets $question.
ask_to_replace() {
    xdotool key Return
    question="$(wait_active_other "$dialog")"
    [ -n "$question" ] && [ "$question" != "$win" ] || fail "step.png was not asked about before it was replaced"
    answers "$question" || fail "the question does not answer"
    [ "$(xdotool getwindowname "$question")" = "Сохранить картинку" ] \
        || fail "the question is titled '$(xdotool getwindowname "$question")', not Сохранить картинку"
}
open_picture_dialog
type_in_dialog "$files/step"
ask_to_replace
import -window root "$shots/picture-replace-question.png"
# Esc is Нет; the dialog is back, with the file as it was.
xdotool key Escape
wait_active "$dialog" || fail "Нет did not go back to the save dialog"
answers "$dialog" || fail "the picture's save dialog does not answer"
[ "$(stat -c %i "$files/step.png")" = "$inode" ] || fail "step.png was replaced after Нет"
ask_to_replace
# The question's letter of «Да» clicks it, wherever the focus is in the box.
# A letter pressed as the question is still taking the keyboard may not
# reach it: while the question stays the active window, the letter is
# pressed again, each time after the question has answered.
for tries in 1 2 3 4 5 6; do
    xdotool key Cyrillic_de
    for _ in $(seq 50); do
        [ "$(active_window)" = "$question" ] || break
        sleep 0.1
    done
    [ "$(active_window)" = "$question" ] || break
    answers "$question" || break
done
if ! wait_active "$win"; then
    import -window root "$shots/picture-after-yes.png"
    fail "the main window is not active again after Да (see picture-after-yes.png)"
fi
settle
[ "$(stat -c %i "$files/step.png")" != "$inode" ] || fail "step.png was not replaced after Да"
[ ! -e "$files/step" ] || fail "the name typed was saved without its extension"

echo "-- SVG at 200 %, chosen in the dialog"
open_picture_dialog
type_in_dialog "$files/step.svg"
# Alt and the underlined letter of "Масштаб:" go to the list; Home is 100 %,
# whatever was proposed, and two steps down from it 200 %. Each key is
# handled before the next: the dialog answers only after the keys before.
xdotool key alt+Cyrillic_em
answers "$dialog" || fail "the picture's save dialog does not answer"
xdotool key Home
answers "$dialog" || fail "the picture's save dialog does not answer"
xdotool key Down
answers "$dialog" || fail "the picture's save dialog does not answer"
xdotool key Down
answers "$dialog" || fail "the picture's save dialog does not answer"
import -window root "$shots/picture-dialog-200.png"
xdotool key Return
dialog_closes || fail "the save dialog did not close after Enter on $files/step.svg"
settle
[ -f "$files/step.svg" ] || fail "$files/step.svg was not written"
view_box="$(grep -o 'viewBox="[^"]*"' "$files/step.svg" | head -1)"
[ "$view_box" = "viewBox=\"0 0 $((width * 2)) $((height * 2))\"" ] \
    || fail "the SVG's $view_box is not twice the window's $size_window"
echo "   $view_box"

echo "-- a pipe as the file: «Ошибка», nothing written"
# Nothing reads the pipe: a program that opened it for writing would hang.
mkfifo "$files/pipe.png"
before="$(ls -A "$files")"
open_picture_dialog
choose_in_dialog "$files/pipe.png"
box="$(wait_active_other "$win" 50)"
[ -n "$box" ] || fail "no error came up for a pipe"
sleep 0.3
import -window root "$shots/picture-pipe-error.png"
box_title="$(xdotool getwindowname "$box")"
[ "$box_title" = "Ошибка" ] || fail "the error's caption is '$box_title', not Ошибка"
xdotool key Return
settle
[ "$(ls -A "$files")" = "$before" ] || fail "the refused save left something behind: $(ls -A "$files")"

xdotool key alt+F4
wait_exit "$app_pid" 100
[ "$exit_code" = "0" ] || fail "closing the window did not end the program with exit code 0 ($exit_code)"
echo "picture check: passed (screenshots in $shots)"
