# Sourced after x11_session.sh by the checks that drive the program's main
# window: where its buttons are, starting the program, clicking, and its file
# dialogs. The sourcing script sets $program (the program's path) and $files
# (the folder the program runs in); start_program sets $app_pid, $win and
# $app_err.

# Button centres in window coordinates.
done_button=(376 316)
step_button=(612 140)
help_button=(616 188)
exit_button=(620 228)
load_button=(665 44)
save_button=(737 44)

runs=0
# Options for the program, for the checks that start it with some.
program_args=()

# start_program [PREFIX...]: starts the program in $files, behind the command
# PREFIX if one is given (strace, say), with its standard error in a file of
# its own ($app_err); waits for its window ($win) to be active. $app_pid is
# the process started, PREFIX's if there is one.
start_program() {
    runs=$((runs + 1))
    app_err="$work/virlan.$runs.err"
    (cd "$files" && exec "$@" "$program" "${program_args[@]}") >"$work/virlan.$runs.out" 2>"$app_err" &
    app_pid=$!
    pids+=("$app_pid")
    win="$(wait_window 'Вирлан')"
    if [ -z "$win" ]; then
        cat "$app_err" >&2
        program_ended && fail "the program ended before its window appeared"
        fail "no window named Вирлан appeared within $patience seconds"
    fi
    xdotool windowactivate "$win" >/dev/null 2>&1 || true
    wait_active "$win" || fail "the main window did not become active"
    answers "$win" || fail "the main window does not answer"
}

click_at() { xdotool mousemove --window "$win" "$1" "$2" click 1; sleep 0.15; }

# After a dialog or a message box: the main window must be active again and
# have handled what came before (the operation behind the dialog runs to its
# end before the window answers), and then have painted.
settle() {
    wait_active "$win" || fail "the main window is not active again"
    answers "$win" || fail "the main window does not answer"
    sleep 0.2
    answers "$win" || fail "the main window does not answer"
}

# open_file_dialog save|load: clicks "Сохранить" or "Загрузить" and waits for
# the file dialog; sets $dialog.
open_file_dialog() {
    if [ "$1" = save ]; then click_at "${save_button[@]}"; else click_at "${load_button[@]}"; fi
    dialog="$(wait_active_other "$win")"
    [ -n "$dialog" ] || fail "no $1 dialog came up"
    # The dialog gives its name box the focus as it is shown; typing starts
    # once it has handled that.
    answers "$dialog" || fail "the $1 dialog does not answer"
    sleep 0.2
}

# choose_in_dialog PATH: types PATH in place of the name the open dialog
# proposes and confirms it with Enter; the dialog must close.
choose_in_dialog() {
    xdotool key ctrl+a
    xdotool type --delay 15 "$1"
    sleep 0.2
    xdotool key Return
    dialog_closes || fail "the file dialog did not close after Enter on $1"
}

# cancel_dialog: closes the open dialog with Esc; it must close.
cancel_dialog() {
    [ "$(active_window)" = "$dialog" ] || fail "the dialog is not the active window"
    xdotool key Escape
    dialog_closes || fail "Esc did not close the file dialog"
}

# dialog_closes: waits for $dialog to be active no more; fails (returns 1)
# if it stays, or the program ends.
dialog_closes() {
    local end
    end=$(deadline)
    while [ "$SECONDS" -lt "$end" ]; do
        program_ended && return 1
        [ "$(active_window)" != "$dialog" ] && return 0
        sleep 0.1
    done
    return 1
}

# type_in_dialog TEXT: types TEXT in place of what the open dialog's name box
# holds, without confirming it; a list of completions may come up under it.
type_in_dialog() {
    xdotool key ctrl+a
    xdotool type --delay 15 "$1"
    # Every key handled before the next step.
    answers "$dialog" || fail "the dialog does not answer after typing $1"
    sleep 0.3
}

# leave_dialog: closes the open dialog with Esc, pressed once more when the
# first one only closed a list of completions; the dialog must close. Each
# Esc waits for the dialog to have handled the one before, so that none
# reaches the main window (where Esc ends the program).
leave_dialog() {
    local tries
    for tries in 1 2 3; do
        [ "$(active_window)" = "$dialog" ] || return 0
        xdotool key Escape
        # Gone (closed) or not answering: no more keys.
        answers "$dialog" || break
    done
    dialog_closes || fail "Esc did not close the file dialog"
}
