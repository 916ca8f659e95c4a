#!/usr/bin/env bash
# Makes docs/screenshot.png: the program under Xvfb, driven through the real
# program check, caught in the middle of a conversion (adjacency matrix to
# adjacency lists). Needs a Release build in build/ (tools/run or tools/test).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
shots="$(mktemp -d)"
trap 'rm -rf "$shots"' EXIT
"$root/tests/x11/check_real_program.sh" "$root/build/virlan" "$shots" >/dev/null
cp "$shots/stage2.png" "$root/docs/screenshot.png"
echo "wrote docs/screenshot.png"
