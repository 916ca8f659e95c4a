#!/usr/bin/env bash
# The real program makes the variants of a test with no display at all: run
# twice with one seed it writes the same text on the same pages (a page per
# variant, then the answers), on A4, every font embedded, each variant the
# random graph the window gives with that seed; a seed drawn at random is
# named and makes the same variants again; a wrong count, a missing file
# name, a missing folder and a named pipe end it with exit code 1 and the
# reason in Russian, at once and with nothing left behind. Prints how long 30
# variants take. Skipped (77) without poppler-utils.
# Usage: check_variants.sh path/to/virlan path/to/random_graphs
set -euo pipefail

program="$(realpath "$1")"
graphs="$(realpath "$2")"
fail() { echo "check_variants: FAILED: $*" >&2; exit 1; }
for tool in pdftotext pdfinfo pdffonts; do
    command -v "$tool" >/dev/null || { echo "check_variants: skipped, $tool (poppler-utils) is missing"; exit 77; }
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

# No display, no platform chosen: the program must choose its own. Bounded,
# so that a run that waits fails instead of hanging the check.
run() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 120 "$program" "$@"; }
pages_of() { pdfinfo "$1" | awk '/^Pages:/ { print $2 }'; }
# The edges of the list beside the drawing on one page, as the helper prints them.
listed_edges() { pdftotext -layout -f "$2" -l "$2" "$1" - | grep -oE 'E[0-9]+ +[0-9];[0-9]' | awk '{ print $2 }' | paste -sd ' '; }

echo "-- --variants 3 --seed 5, twice"
for n in 1 2; do
    run --variants 3 --seed 5 --output "run$n.pdf" >"out$n" 2>"err$n" || fail "run $n ended with $?: $(cat "err$n")"
    [ ! -s "out$n" ] || fail "run $n printed on standard output: $(cat "out$n")"
    pdftotext "run$n.pdf" "run$n.txt"
done
cmp -s run1.txt run2.txt || fail "two runs with one seed wrote different text"
[ "$(pages_of run1.pdf)" = 4 ] || fail "run 1 has $(pages_of run1.pdf) pages, not 3 variants and 1 of answers"
[ "$(pages_of run2.pdf)" = 4 ] || fail "run 2 has $(pages_of run2.pdf) pages"
pdfinfo run1.pdf | grep -q '^Page size:.*(A4)' || fail "the pages are not A4: $(pdfinfo run1.pdf | grep 'Page size')"
fonts="$(pdffonts run1.pdf | tail -n +3)"
[ -n "$fonts" ] || fail "no fonts in the file"
# Columns from the end: ID, object, uni, sub, emb.
if echo "$fonts" | awk '$(NF - 4) != "yes" { bad = 1 } END { exit !bad }'; then
    fail "a font is not embedded: $fonts"
fi

echo "-- each page's title and footer, each variant the window's random graph"
mapfile -t expected < <("$graphs" 5 3)
[ "${#expected[@]}" = 3 ] && [ -n "${expected[0]}" ] || fail "the helper printed no graphs"
for k in 1 2 3; do
    text="$(pdftotext -f "$k" -l "$k" run1.pdf -)"
    [ "$(echo "$text" | head -n 1)" = "Вариант $k" ] || fail "page $k begins with «$(echo "$text" | head -n 1)»"
    echo "$text" | grep -q "^Семя 5, вариант $k из 3$" || fail "page $k has no footer with the seed"
    got="$(listed_edges run1.pdf "$k")"
    [ "$got" = "${expected[$((k - 1))]}" ] || fail "variant $k lists «$got», the window's graph $k is «${expected[$((k - 1))]}»"
done
answers="$(pdftotext -f 4 -l 4 run1.pdf -)"
[ "$(echo "$answers" | head -n 1)" = "Ответы" ] || fail "page 4 is not the answers"
for k in 1 2 3; do
    echo "$answers" | grep -qF "Рёбра: $(echo "${expected[$((k - 1))]}" | sed 's/ /, /g')" \
        || fail "the answers have no edges of variant $k"
done

echo "-- a seed drawn at random is named and makes the same variants again"
run --variants 2 --output random.pdf >out 2>err || fail "the run without a seed ended with $?: $(cat err)"
seed="$(sed -n 's/^Семя: \([0-9]*\) .*/\1/p' out)"
[ -n "$seed" ] || fail "no seed named: $(cat out)"
run --variants 2 --seed "$seed" --output again.pdf 2>err || fail "the run with the seed named ended with $?"
cmp -s <(pdftotext random.pdf -) <(pdftotext again.pdf -) || fail "--seed $seed made other variants"

echo "-- refusals: exit code 1, the reason on standard error, nothing written"
mkfifo pipe.pdf
before="$(ls -A | sort)"
refuse() {
    local words="$1"
    shift
    local code=0
    run "$@" >out 2>err || code=$?
    [ "$code" = 1 ] || fail "$* ended with $code, not 1: $(cat err)"
    grep -qF -- "$words" err || fail "$* said «$(cat err)», not «$words»"
    [ ! -s out ] || fail "$* printed on standard output"
}
refuse "Число вариантов должно быть целым от 1 до 200, а не «0»" --variants 0 --output none.pdf
refuse "Число вариантов" --variants много --output none.pdf
refuse "--output <файл.pdf>" --variants 3
refuse "нет такой папки" --variants 3 --output missing/none.pdf
refuse "не обычный файл" --variants 3 --output pipe.pdf
[ -p pipe.pdf ] || fail "the named pipe was replaced"
[ "$(ls -A | sort)" = "$before" ] || fail "a refused run left files: $(ls -A)"

echo "-- 30 variants"
start="$(date +%s%N)"
run --variants 30 --seed 2026 --output thirty.pdf || fail "30 variants ended with $?"
took=$(( ($(date +%s%N) - start) / 1000000 ))
[ "$(pages_of thirty.pdf)" = 40 ] || fail "30 variants have $(pages_of thirty.pdf) pages, not 30 and 10 of answers"
echo "30 variants: $took ms, $(stat -c %s thirty.pdf) bytes"

echo "check_variants: passed"
