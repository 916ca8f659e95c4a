#!/usr/bin/env bash
# A seeded monkey test of the real program (meant for the sanitizer build,
# configured with -DVIRLAN_TRACE_MODAL=ON) in a real X server with openbox:
# random clicks inside the window (about two in three aimed at the buttons),
# wheel turns and keys (digits, letters, Tab, Shift+Tab, Space, Enter, arrows;
# never Esc while the main window is active, since Esc ends the program), now
# and then Alt+F4. Message boxes are closed with Enter; file dialogs with Esc,
# or as often with a path typed into them: in the open dialog one of a small
# set of good and bad files made for the run, in the save dialog a new name
# or one of the bad ones.
# When the program ends through "Выход" or its window's close, it is started
# again and the run goes on. The same seed gives the same choices; where a
# dialog comes a moment later than the next event, the run can still differ.
#
# It fails on:
#   - a crash: an end by a signal, or with a status other than 0;
#   - any report of the address, undefined-behaviour or leak sanitizer on the
#     program's standard error (leaks are checked whenever the program ends
#     through its window's close, and at the end of the run);
#   - a window that does not answer a _NET_WM_PING within a minute (a hang);
#   - an error report (caption "Вирлан") whose detail line does not say why a
#     file was refused.
# At the end it prints the events sent, the restarts and the message boxes by
# caption. On a failure the last events and a screenshot go to SHOTS.
#
# Usage: monkey.sh path/to/virlan SEED COUNT SHOTS
set -euo pipefail

check_name="monkey"
[ $# -eq 4 ] || { echo "usage: monkey.sh path/to/virlan SEED COUNT SHOTS" >&2; exit 2; }
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/x11_session.sh"

program="$(realpath "$1")"
seed="$2"
count="$3"
shots="$4"
mkdir -p "$shots"
files="$work/files"
mkdir -p "$files"

use_fresh_home
sanitizer_environment

# How an error report's detail line begins when a file was refused.
refusals=("Строка " "В файле " "Файл не найден" "Папка не найдена" "Это не обычный файл" "Это папка"
          "Нет доступа" "Слишком много открытых файлов" "Файл слишком велик" "Ошибка ввода-вывода")

# The files typed into the open dialog: good ones, bad ones, and names that
# are not regular files at all. The save dialog gets the last three of them
# besides new names.
fixtures="$work/fixtures"
mkdir -p "$fixtures/folder.txt" "$work/saves"
printf '0 2\r\n0 6\r\n1 2\r\n2 5\r\n3 5\r\n4 6\r\n1 4\r\n2 4' >"$fixtures/default.txt"
printf '0 2\r\n1 2\r\n' >"$fixtures/trailing.txt"
printf '0 2\r\n7 x\r\n1 2' >"$fixtures/malformed.txt"
printf '1 2 3' >"$fixtures/odd.txt"
: >"$fixtures/empty.txt"
mkfifo "$fixtures/pipe.txt"
open_paths=("$fixtures/default.txt" "$fixtures/trailing.txt" "$fixtures/malformed.txt" "$fixtures/odd.txt"
            "$fixtures/empty.txt" "$fixtures/missing.txt" "$fixtures/no-folder/graph.txt" "$fixtures/folder.txt"
            "$fixtures/pipe.txt")

source "$here/virlan_window.sh"
start_x_server

events_log="$work/events.log"
: >"$events_log"
note() { echo "$event $*" >>"$events_log"; }

# On a failure: the seed, the last events, the program's standard error and a
# screenshot.
monkey_fail() {
    import -window root "$shots/monkey-failure.png" 2>/dev/null || true
    cp "$events_log" "$shots/monkey-events.log"
    [ -n "${app_err:-}" ] && cp "$app_err" "$shots/monkey-stderr.log" 2>/dev/null
    echo "monkey: seed $seed, event $event of $count; the last events:" >&2
    tail -n 15 "$events_log" | sed 's/^/   /' >&2
    if [ -n "${app_err:-}" ] && [ -s "$app_err" ]; then
        echo "the program's standard error (last lines):" >&2
        tail -n 40 "$app_err" | sed 's/^/   /' >&2
    fi
    fail "$@"
}

# Whether a window answers: one ping server for the whole run. ping WINDOW
# sets $answer to ok, timeout (no answer within $patience seconds) or gone
# (the window went, or the program ended).
coproc PINGER { exec /usr/bin/python3 "$here/ping_window.py" --serve "$patience"; }
pids+=("$PINGER_PID")
ping() {
    echo "$1 $app_pid" >&"${PINGER[1]}"
    read -r answer <&"${PINGER[0]}" || monkey_fail "the ping helper ended"
}

# The message boxes of the current run of the program, read from its
# standard error as they come.
declare -A boxes=()
start_run() {
    start_program
    exec {err_fd}<"$app_err"
    err_carry=""
}
read_boxes() {
    local line caption detail prefix refused
    while true; do
        line=""
        if ! IFS= read -r -u "$err_fd" line; then
            # A line still being written stays for the next time.
            err_carry+="$line"
            return 0
        fi
        line="$err_carry$line"
        err_carry=""
        case "$line" in
        virlan-box$'\t'*) ;;
        *) continue ;;
        esac
        caption="$(cut -f2 <<<"$line")"
        detail="$(cut -f4- <<<"$line")"
        boxes[$caption]=$((${boxes[$caption]:-0} + 1))
        note "box: ${line#virlan-box$'\t'}"
        if [ "$caption" = "Вирлан" ]; then
            refused=0
            for prefix in "${refusals[@]}"; do
                [[ "$detail" == "$prefix"* ]] && refused=1
            done
            [ "$refused" = 1 ] || monkey_fail "an error report that is not a file's refusal: ${line#virlan-box$'\t'}"
        fi
    done
}

# After the program ended: its status and its standard error.
restarts=0
closes=0
check_ended() {
    wait_exit "$app_pid"
    read_boxes
    exec {err_fd}<&-
    local report
    report="$(sanitizer_report "$app_err")"
    [ -z "$report" ] || monkey_fail "the sanitizers reported errors"
    case "$exit_code" in
    0) ;;
    running) monkey_fail "the program's window went but the process is still running" ;;
    *)
        if [ "$exit_code" -gt 128 ]; then
            monkey_fail "the program ended by signal $((exit_code - 128))"
        fi
        monkey_fail "the program ended with status $exit_code"
        ;;
    esac
}

# Random numbers from the seed, drawn in this shell only (a subshell draws
# from a seed of its own): pick N sets $picked to a number from 0 to N-1.
RANDOM="$seed"
pick() { picked=$((RANDOM % $1)); }

# Places the clicks aim at: the buttons and the edit list, with a few pixels
# either way, and how often each is picked. The two file buttons work only
# after "Готово" and are often greyed when clicked, so they are picked more.
#               Шаг   Готово Добавить ?    Выход  Ред.граф Загрузить Сохранить Удалить список
button_places=(612 140 376 316 424 236 616 188 620 228 544 44 665 44 737 44 340 276 520 248)
button_weights=(24     14      8       2      1       4        16        10        6       8)
# pick_place: sets $x and $y to a point near one of them.
pick_place() {
    local total=0 w i r
    for w in "${button_weights[@]}"; do total=$((total + w)); done
    pick "$total"
    r="$picked"
    for i in "${!button_weights[@]}"; do
        r=$((r - button_weights[i]))
        if [ "$r" -lt 0 ]; then
            pick 7
            x=$((button_places[2 * i] + picked - 3))
            pick 7
            y=$((button_places[2 * i + 1] + picked - 3))
            return
        fi
    done
}

keys=(Tab shift+Tab space Return Up Down Left Right)
letters=(a b c d e f g h i j k l m n o p q r s t u v w x y z)

# Set once a click may have hit the buttons that fill the screen or show the
# close-up (left of «Выход»): the window is then looked at before each event.
maybe_presenting=0
clicked() {
    if [ "$1" -ge 476 ] && [ "$1" -le 541 ] && [ "$2" -ge 212 ] && [ "$2" -le 245 ]; then maybe_presenting=1; fi
}

# One event in the main window.
main_window_event() {
    local kind width
    # Filling the screen or showing the close-up, the window leaves it with
    # Esc, as a teacher would.
    if [ "$maybe_presenting" = 1 ]; then
        width="$(xwininfo -id "$win" 2>/dev/null | awk '/^  Width:/ {print $2}')"
        if [ -n "$width" ] && [ "$width" != 785 ]; then
            note "key Escape (the window is $width wide: filling the screen)"
            xdotool key Escape
            return
        fi
        maybe_presenting=0
    fi
    pick 100
    kind="$picked"
    if [ "$kind" -lt 35 ]; then
        pick_place
        note "click $x $y"
        xdotool mousemove --window "$win" "$x" "$y" click 1
        clicked "$x" "$y"
    elif [ "$kind" -lt 55 ]; then
        pick 785
        x="$picked"
        pick 654
        y="$picked"
        pick 10
        if [ "$picked" = 0 ]; then
            note "double click $x $y"
            xdotool mousemove --window "$win" "$x" "$y" click --repeat 2 --delay 60 1
        else
            note "click $x $y"
            xdotool mousemove --window "$win" "$x" "$y" click 1
        fi
        clicked "$x" "$y"
    elif [ "$kind" -lt 65 ]; then
        local button turns
        pick 785
        x="$picked"
        pick 654
        y="$picked"
        pick 2
        button=$((4 + picked))
        pick 3
        turns=$((1 + picked))
        note "wheel $([ "$button" = 4 ] && echo up || echo down) x$turns at $x $y"
        xdotool mousemove --window "$win" "$x" "$y" click --repeat "$turns" --delay 20 "$button"
    elif [ "$kind" -lt 99 ]; then
        local key
        pick 3
        case "$picked" in
        0) pick 10; key="$picked" ;;
        1) pick 26; key="${letters[$picked]}" ;;
        *) pick ${#keys[@]}; key="${keys[$picked]}" ;;
        esac
        note "key $key"
        xdotool key "$key"
    else
        note "alt+F4"
        xdotool key alt+F4
        closes=$((closes + 1))
    fi
}

# The file dialogs by their titles (Qt's own, in English or in Russian); a
# dialog of another title gets only names that are safe either way.
open_titles=("Open" "Открыть" "Открыть файл")
save_titles=("Save As" "Сохранить как" "Сохранить файл")
dialog_kind() {
    local t
    for t in "${open_titles[@]}"; do [ "$1" = "$t" ] && { echo open; return; }; done
    for t in "${save_titles[@]}"; do [ "$1" = "$t" ] && { echo save; return; }; done
    echo unknown
}

# One event in a file dialog titled TITLE: Esc, or (as often) a path typed
# and Enter. The open dialog gets the files made for the run; the save dialog
# new names (with and without ".txt"), a name in a missing folder, the named
# pipe (which nobody reads) and the folder.
dialog_event() {
    local dialog="$1" title="$2" path kind
    pick 2
    if [ "$picked" = 0 ]; then
        note "dialog '$title': Esc"
        xdotool key Escape
        return
    fi
    kind="$(dialog_kind "$title")"
    if [ "$kind" = open ]; then
        pick ${#open_paths[@]}
        path="${open_paths[$picked]}"
    else
        pick 7
        case "$picked" in
        0) path="$fixtures/no-folder/graph.txt" ;;
        1) path="$fixtures/pipe.txt" ;;
        2) path="$fixtures/folder.txt" ;;
        3 | 4) path="$work/saves/graph-$event" ;;
        *) path="$work/saves/graph-$event.txt" ;;
        esac
    fi
    note "dialog '$title' ($kind): $path, Enter"
    ping "$dialog"
    [ "$answer" != timeout ] || monkey_fail "the file dialog does not answer a ping for $patience seconds (a hang)"
    xdotool key ctrl+a
    xdotool type --delay 10 "$path"
    xdotool key Return
}

# The program's window went: it must end (through "Выход" or the close of its
# window), and is started again.
restart() {
    check_ended
    note "the program ended (status 0); started again"
    restarts=$((restarts + 1))
    start_run
}

echo "-- monkey: seed $seed, $count events, program $program"
event=0
box_windows=0
start_run
while [ "$event" -lt "$count" ]; do
    event=$((event + 1))
    active="$(active_window)"
    if [ "$active" = "$win" ]; then
        main_window_event
    elif [ -n "$active" ] && [ "$(xdotool getwindowpid "$active" 2>/dev/null || true)" = "$app_pid" ]; then
        title="$(xdotool getwindowname "$active" 2>/dev/null || true)"
        case "$title" in
        "Вирлан" | "Ошибка" | "О программе")
            note "box '$title': Enter"
            box_windows=$((box_windows + 1))
            xdotool key Return
            ;;
        *) dialog_event "$active" "$title" ;;
        esac
    else
        note "main window not active (active: '$active'); activating it"
        xdotool windowactivate "$win" 2>/dev/null || true
    fi

    # Still there and answering, ended, or hanging?
    if ! kill -0 "$app_pid" 2>/dev/null; then
        restart
        continue
    fi
    ping "$win"
    case "$answer" in
    ok) read_boxes ;;
    gone) restart ;;
    *)
        kill -0 "$app_pid" 2>/dev/null || { restart; continue; }
        monkey_fail "the program does not answer a ping for $patience seconds (a hang)"
        ;;
    esac
done

echo "-- closing the last run through its window's close"
# Alt+F4 while the graph is being edited asks first whether to keep the
# changes, and Enter there (yes) opens the save dialog: boxes are closed with
# Enter, the save dialog gets a new name, any other dialog Esc, until the
# program has ended. Each key is handled before the next look.
end=$(deadline)
while kill -0 "$app_pid" 2>/dev/null && [ "$SECONDS" -lt "$end" ]; do
    active="$(active_window)"
    if [ "$active" = "$win" ]; then
        xdotool key alt+F4
    elif [ -n "$active" ] && [ "$(xdotool getwindowpid "$active" 2>/dev/null || true)" = "$app_pid" ]; then
        title="$(xdotool getwindowname "$active" 2>/dev/null || true)"
        case "$title" in
        "Вирлан" | "Ошибка" | "О программе") xdotool key Return ;;
        *)
            if [ "$(dialog_kind "$title")" = save ]; then
                ping "$active"
                xdotool key ctrl+a
                xdotool type --delay 10 "$work/saves/graph-at-close.txt"
                xdotool key Return
            else
                xdotool key Escape
            fi
            ;;
        esac
    else
        xdotool windowactivate "$win" 2>/dev/null || true
        sleep 0.3
        continue
    fi
    ping "$active"
    sleep 0.3
done
check_ended
traced=0
for caption in "${!boxes[@]}"; do traced=$((traced + boxes[$caption])); done
if [ "$box_windows" -gt 0 ] && [ "$traced" = 0 ]; then
    fail "$box_windows message boxes came up but the program printed none (built without -DVIRLAN_TRACE_MODAL=ON?)"
fi

cp "$events_log" "$shots/monkey-events.log"
echo "monkey: passed (the events in $shots/monkey-events.log)"
echo "   events: $event (seed $seed)"
echo "   restarts: $restarts (closes by Alt+F4: $closes)"
echo "   message boxes by caption:"
if [ "${#boxes[@]}" -eq 0 ]; then echo "      none"; fi
for caption in "${!boxes[@]}"; do echo "      $caption: ${boxes[$caption]}"; done
