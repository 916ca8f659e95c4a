#!/bin/sh
# Times whole runs (process start to exit right after the first paint) of the
# main window against one empty window, offscreen and under Xvfb.
# Usage: bench/startup.sh [build folder] [runs]
set -eu
build=${1:-build-bench}
runs=${2:-10}
helper="$build/bench/virlan_startup"
[ -x "$helper" ] || { echo "no $helper: build with -DVIRLAN_BENCH=ON" >&2; exit 1; }

# Median wall time in milliseconds of $runs runs of the command given.
median_ms() {
    i=0
    while [ "$i" -lt "$runs" ]; do
        start=$(date +%s%N)
        "$@" >/dev/null 2>&1
        end=$(date +%s%N)
        echo $(( (end - start) / 1000 ))
        i=$((i + 1))
    done | sort -n | awk '{ t[NR] = $1 } END { m = (NR % 2) ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2; printf "%.1f", m / 1000 }'
}

report() {
    printf '%-10s main window %8s ms   empty window %8s ms   (median of %s runs)\n' "$1" \
        "$(median_ms env QT_QPA_PLATFORM="$2" "$helper")" \
        "$(median_ms env QT_QPA_PLATFORM="$2" "$helper" empty)" "$runs"
}

if [ "${VIRLAN_STARTUP_IN_XVFB:-}" = 1 ]; then
    report xvfb xcb
    exit 0
fi

report offscreen offscreen
if command -v xvfb-run >/dev/null 2>&1; then
    # One X server for all the runs, so its own start is not counted.
    VIRLAN_STARTUP_IN_XVFB=1 xvfb-run -a "$0" "$build" "$runs"
else
    echo "xvfb-run not found: Xvfb figures skipped"
fi
