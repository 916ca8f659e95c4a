#!/usr/bin/env bash
# Makes docs/screenshot.png: the program under Xvfb, driven through the real
# program check, in the middle of building the adjacency lists: the marks of
# the last click, the outline of the next read, the two lines that say both,
# and the drawing of the graph. Needs a Release build in build/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
shots="$(mktemp -d)"
trap 'rm -rf "$shots"' EXIT
"$root/tests/x11/check_real_program.sh" "$root/build/virlan" "$shots" >/dev/null
cp "$shots/stage2.png" "$root/docs/screenshot.png"
echo "wrote docs/screenshot.png"
