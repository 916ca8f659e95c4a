#!/usr/bin/env bash
# Makes docs/screenshot.png: the program under Xvfb, driven through the real
# program check, with the adjacency lists built and the last conversion (back
# to the edge list) about to run. Needs a Release build in build/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
shots="$(mktemp -d)"
trap 'rm -rf "$shots"' EXIT
"$root/tests/x11/check_real_program.sh" "$root/build/virlan" "$shots" >/dev/null
cp "$shots/stage3.png" "$root/docs/screenshot.png"
echo "wrote docs/screenshot.png"
