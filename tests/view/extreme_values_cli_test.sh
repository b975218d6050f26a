#!/bin/sh
# Every command that draws, prints or exports a map ends by itself, in bounded memory, on maps
# whose numbers are at the extremes a file can hold: a system 100 million ly away, one at the
# largest float, one at infinity, asteroid fields out to 1000 and 100,000 AU.
set -eu
cli="$1"
map="$2"
dir="$3"
rm -rf "$dir" && mkdir -p "$dir" && cd "$dir"
fail() { echo "FAIL: $*" >&2; exit 1; }
limit_kb=1000000

# Runs the command with a deadline and checks its peak memory; keeps its standard error.
run() {
    name="$1"
    shift
    status=0
    /usr/bin/time -f '%M' -o "$name.kb" timeout 60 "$@" 2> "$name.err" || status=$?
    [ "$status" -eq 0 ] || fail "$name: exit status $status (124: still running after 60 s); $(cat "$name.err")"
    kb=$(tail -1 "$name.kb")
    [ "$kb" -lt "$limit_kb" ] || fail "$name: expected under $limit_kb KB, peak was $kb KB"
}

run map "$cli" render "$map" -o map.png --size 400x300
grep -q '^orvane-cli: Not drawn: 1 system with coordinates or sizes too large to draw' map.err ||
    fail "render: expected a line saying that the system at infinity is not drawn, saw: $(cat map.err)"
run flat "$cli" render "$map" -o flat.png --size 400x300 --2d --label-all
for system in Sol Far Edge Nowhere; do
    run "$system" "$cli" render "$map" -o "$system.png" --size 400x300 --system "$system"
    run "$system-overview" "$cli" render "$map" -o "$system-o.png" --size 400x300 \
        --system "$system" --overview
    run "$system-sheet" "$cli" report system "$map" -o "$system.pdf" --system "$system"
done
run picture "$cli" report picture "$map" -o picture.pdf
run complete "$cli" report complete "$map" -o complete.pdf
run simple "$cli" report simple "$map" -o simple.pdf
run csv "$cli" export-csv "$map" -o systems.csv --bodies bodies.csv
for f in map.png flat.png Sol.png Far-o.png picture.pdf complete.pdf systems.csv bodies.csv; do
    [ -s "$f" ] || fail "$f is missing or empty"
done
# The map keeps its values: the table holds them exactly.
awk -F, '$1 == "Far" && $2 == 100000000 { found = 1 } END { exit !found }' systems.csv ||
    fail "systems.csv: expected Far at x 100000000, saw: $(grep '^Far' systems.csv | cut -c1-40)"
grep -q '^Nowhere,inf,' systems.csv ||
    fail "systems.csv: expected Nowhere at x inf, saw: $(grep '^Nowhere' systems.csv | cut -c1-40)"
