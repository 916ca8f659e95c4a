#!/usr/bin/env bash
# Checks, on screenshots of the real program filling a real X server's screen
# (--fill-screen), that every text and digit reads from the back row: the
# capitals and digits have at least h * 6.75 / 400 pixels of ink on a screen
# h pixels tall (rounded up), the lower case 70 % of that. At 1024 x 768,
# 1280 x 800, 1366 x 768 and 1920 x 1080, for the default graph of 8 edges
# and a graph of 15, at every stage: in the middle of the first, and at the
# end of each (Ctrl+PgDn). The elements (the stage labels, «Шаг k из N», the
# words' lines, the views' titles, the tables' headers and cells, the edge
# list's items, the vertices' numbers and a marked edge's label) are found by
# their places on the screen as a screen reader reads them over AT-SPI, and
# measured on the pixels by ink.py, which says how. Prints, for each element
# and size, the least ink measured and its bound, and fails when one is
# under it.
# Usage: check_projector_ink.sh path/to/virlan [screenshot-folder]
set -euo pipefail

check_name="projector ink check"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/x11_session.sh"

check_folders "$1" ${2:+"$2"}

source "$here/virlan_window.sh"

trap end_all EXIT

# A session bus of the check's own, and the accessibility bus with its
# registry on it, started before any X server so that they serve each of
# them; accessibility switched on as a desktop does it. The accessibility
# bus's socket lies in a home of the check's own, so that no other session
# on the machine shares it.
use_fresh_home
unset DISPLAY
start_accessibility_buses

# The graphs: the default one, and 15 edges (0 with every other vertex, 1
# with 2 to 7).
cp "$here/../data/default_graph.txt" "$files/default.txt"
: >"$files/fifteen.txt"
for b in 1 2 3 4 5 6 7 8 9; do echo "0 $b" >>"$files/fifteen.txt"; done
for b in 2 3 4 5 6 7; do echo "1 $b" >>"$files/fifteen.txt"; done

results="$work/ink.tsv"
: >"$results"
# ink ARGS...: runs ink.py in the background, so that a signal ends the
# check at once and ink.py with it.
ink() {
    local helper status=0
    /usr/bin/python3 "$here/ink.py" "$@" &
    helper=$!
    pids+=("$helper")
    wait "$helper" || status=$?
    forget_pid "$helper"
    return "$status"
}
# at_position ARGS...: waits as ink.py position does and sets $position.
at_position() {
    ink position "$app_pid" "$patience" "$size" "$@" >"$work/position" || fail "$size, $graph: see above"
    position="$(cat "$work/position")"
}

# measure SIZE GRAPH STAGE: the screen as it stands, once the program has
# handled all that came before and painted it.
measure() {
    echo "   $3: «$position»"
    answers "$win" || fail "the window does not answer"
    answers "$win" || fail "the window does not answer"
    ink measure "$app_pid" "$patience" "$1" "$2" "$3" "$results" ${shots:+"$shots/$1_$2_${3// /_}.png"} \
        || { cat "$app_err" >&2; fail "$1, $2, $3: see above"; }
}

for size in 1024x768 1280x800 1366x768 1920x1080; do
    first=${#pids[@]}
    start_x_server "$size"
    server=("${pids[@]:first}")
    for graph in default fifteen; do
        echo "-- $size, $graph graph"
        # A home of each run's own: nothing one run keeps meets the next.
        export HOME="$work/home.$size.$graph"
        mkdir -p "$HOME"
        unset XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME XDG_STATE_HOME XDG_CONFIG_DIRS XDG_DATA_DIRS
        export XDG_RUNTIME_DIR="$HOME/runtime"
        mkdir -m 0700 "$XDG_RUNTIME_DIR"
        program_args=(--fill-screen "$files/$graph.txt")
        start_program
        at_position --at 0
        # Three clicks into the first stage.
        xdotool key Next Next Next
        at_position --at 3
        measure "$size" "$graph" "stage 0 mid"
        for stage in 0 1 2 3; do
            xdotool key ctrl+Next
            at_position --not "$position"
            measure "$size" "$graph" "stage $stage end"
        done
        # The last stage's end is the cycle's: «Шаг N из N».
        clicked="${position#Шаг }"
        [ "${clicked%% *}" = "${position##* }" ] || fail "$size, $graph: the fourth stage ends at «$position»"
        kill "$app_pid" 2>/dev/null || true
        wait "$app_pid" 2>/dev/null || true
        forget_pid "$app_pid"
        app_pid=
    done
    # The server and its window manager go before the next size's come.
    for pid in "${server[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${server[@]}"; do wait "$pid" 2>/dev/null || true; forget_pid "$pid"; done
done

echo "-- the least ink of each element, in pixels, over the stages and graphs"
# Every measurement, for the record, beside the screenshots.
[ -z "${shots:-}" ] || cp "$results" "$shots/ink.tsv"
ink report "$results" || fail "see above"
echo "projector ink check: passed${shots:+ (screenshots in $shots)}"
