#!/usr/bin/env bash
# The real program makes the variants of a test with no display at all: run
# again with one seed and SOURCE_DATE_EPOCH it writes the same bytes (a page
# per variant, then the answers), on A4, every font embedded, each variant
# the random graph the window gives with that seed; another date changes the
# date alone, and without one the file is dated now; every page says its
# number of all, and the task names the O printed on the matrix's diagonal;
# a seed drawn at random is named and makes the same variants again; a wrong
# count or a missing file name end it with exit code 2, a missing folder, a
# named pipe or a wrong date with 1, each with the reason in Russian, at
# once and with nothing left behind. Prints how long 30 variants take.
# Skipped (77) without poppler-utils.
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

# Each run draws its own hash seed, which once set the order of the fonts
# in the file: four runs, so that such an order shows.
echo "-- --variants 3 --seed 5 with one SOURCE_DATE_EPOCH, four times"
for n in 1 2 3 4; do
    SOURCE_DATE_EPOCH=1767225600 run --variants 3 --seed 5 --output "run$n.pdf" >"out$n" 2>"err$n" \
        || fail "run $n ended with $?: $(cat "err$n")"
    [ ! -s "out$n" ] || fail "run $n printed on standard output: $(cat "out$n")"
    cmp -s run1.pdf "run$n.pdf" || fail "run $n wrote other bytes than run 1: $(cmp run1.pdf "run$n.pdf")"
done
pdftotext run1.pdf run1.txt

echo "-- the file's date"
# Where the date's bytes lie in a file: the first and the last offset, from 1.
date_bytes() {
    local found
    found="$(grep -abo '/CreationDate ([^)]*)' "$1")" || return 1
    local at="${found%%:*}" text="${found#*:}"
    echo "$((at + 1)) $((at + ${#text}))"
}
read -r date_start date_end < <(date_bytes run1.pdf) || fail "run 1 has no creation date"
# SOURCE_DATE_EPOCH, TZ, the date pdfinfo reads: the same date in any time
# zone, in a file that differs from run 1 in the date's bytes alone.
while IFS='|' read -r epoch zone expected; do
    SOURCE_DATE_EPOCH="$epoch" TZ="$zone" run --variants 3 --seed 5 --output dated.pdf 2>err \
        || fail "SOURCE_DATE_EPOCH=$epoch TZ=$zone ended with $?: $(cat err)"
    got="$(pdfinfo -isodates dated.pdf | awk '/^CreationDate:/ { print $2 }')"
    [ "$got" = "$expected" ] || fail "SOURCE_DATE_EPOCH=$epoch TZ=$zone dated the file $got, not $expected"
    [ "$(stat -c %s dated.pdf)" = "$(stat -c %s run1.pdf)" ] || fail "SOURCE_DATE_EPOCH=$epoch TZ=$zone changed the file's size"
    outside="$(cmp -l run1.pdf dated.pdf | awk -v s="$date_start" -v e="$date_end" '$1 < s || $1 > e' | head -n 3)" || true
    [ -z "$outside" ] || fail "SOURCE_DATE_EPOCH=$epoch TZ=$zone changed bytes beside the date: $outside"
done <<'DATES'
1767225600|UTC|2026-01-01T00:00:00Z
1767225600|Europe/Moscow|2026-01-01T00:00:00Z
1798761599|UTC|2026-12-31T23:59:59Z
0|America/New_York|1970-01-01T00:00:00Z
DATES
# Without it, now.
before="$(date -u +%Y-%m-%d)"
TZ=UTC run --variants 1 --seed 5 --output now.pdf || fail "the run without a date ended with $?"
after="$(date -u +%Y-%m-%d)"
made="$(pdfinfo -isodates now.pdf | awk '/^CreationDate:/ { print substr($2, 1, 10) }')"
[ "$made" = "$before" ] || [ "$made" = "$after" ] || fail "without SOURCE_DATE_EPOCH the file is dated $made, not today"
rm -f dated.pdf now.pdf

echo "-- page numbers and the task's words"
for k in 1 2 3 4; do
    pdftotext -f "$k" -l "$k" run1.pdf - | grep -qx "стр. $k из 4" || fail "page $k does not say «стр. $k из 4»"
done
first="$(pdftotext -f 1 -l 1 run1.pdf -)"
echo "$first" | tr '\n' ' ' | grep -qF "матрицу смежности (X — вершины соединены ребром, на диагонали уже стоит O," \
    || fail "the task does not say that the diagonal holds O"
# The ten cells of the diagonal and the task's one word.
os="$(echo "$first" | grep -ow O | wc -l)"
[ "$os" = 11 ] || fail "page 1 has $os O, not the diagonal's 10 and the task's 1"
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
    echo "$text" | grep -q "^Открыть дома: virlan --seed 5 --variant $k$" \
        || fail "page $k does not say how to open it at home"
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

# A wrong command line ends with 2, a file that cannot be written with 1.
echo "-- refusals: exit code 2 or 1, the reason on standard error, nothing written"
mkfifo pipe.pdf
before="$(ls -A | sort)"
refuse() {
    local expected="$1" words="$2"
    shift 2
    local code=0
    run "$@" >out 2>err || code=$?
    [ "$code" = "$expected" ] || fail "$* ended with $code, not $expected: $(cat err)"
    grep -qF -- "$words" err || fail "$* said «$(cat err)», not «$words»"
    [ ! -s out ] || fail "$* printed on standard output"
}
refuse 2 "Число вариантов должно быть целым от 1 до 200, а не «0»" --variants 0 --output none.pdf
refuse 2 "Число вариантов" --variants много --output none.pdf
refuse 2 "--output <файл.pdf>" --variants 3
refuse 1 "нет такой папки" --variants 3 --output missing/none.pdf
refuse 1 "не обычный файл" --variants 3 --output pipe.pdf
SOURCE_DATE_EPOCH=завтра refuse 1 "SOURCE_DATE_EPOCH должно быть числом секунд с 1970 года, а не «завтра»" \
    --variants 3 --output none.pdf
[ -p pipe.pdf ] || fail "the named pipe was replaced"
[ "$(ls -A | sort)" = "$before" ] || fail "a refused run left files: $(ls -A)"

echo "-- 30 variants"
start="$(date +%s%N)"
run --variants 30 --seed 2026 --output thirty.pdf || fail "30 variants ended with $?"
took=$(( ($(date +%s%N) - start) / 1000000 ))
[ "$(pages_of thirty.pdf)" = 40 ] || fail "30 variants have $(pages_of thirty.pdf) pages, not 30 and 10 of answers"
for k in 1 30 31 40; do
    pdftotext -f "$k" -l "$k" thirty.pdf - | grep -qx "стр. $k из 40" || fail "page $k of 40 does not say «стр. $k из 40»"
done
echo "30 variants: $took ms, $(stat -c %s thirty.pdf) bytes"

echo "check_variants: passed"
