#!/usr/bin/env bash
# Every command that draws, prints or exports a map ends by itself, in bounded memory, on maps
# whose numbers are at the extremes a file can hold: a system 100 million ly away, one at the
# largest float, one at infinity, asteroid fields out to 1000 and 100,000 AU. Needs a display.
#   extreme_values_test.sh ORVANE_CLI EXTREME_MAP SCRATCH_DIR
set -eu
. "$(dirname "$0")/lib.sh"
cli=$(realpath "$1") map=$(realpath "$2")
use_scratch "$3"
limit_kb=1000000

# run_bounded NAME CMD...: CMD succeeds within 60 s and under $limit_kb KB; its standard error
# is kept in NAME.err.
run_bounded() {
    local name=$1 status=0 kb
    shift
    /usr/bin/time -f '%M' -o "$name.kb" timeout 60 "$@" 2>"$name.err" || status=$?
    if [ "$status" -ne 0 ]; then
        fail "$name: expected exit status 0, saw $status (124: still running after 60 s); $(cat "$name.err")"
        return
    fi
    kb=$(tail -1 "$name.kb")
    [ "$kb" -lt "$limit_kb" ] || fail "$name: expected under $limit_kb KB, peak was $kb KB"
}

run_bounded map "$cli" render "$map" -o map.png --size 400x300
expect_contains "render: the system at infinity is said not to be drawn" "$(cat map.err)" \
    'orvane-cli: Not drawn: 1 system with coordinates or sizes too large to draw'
run_bounded flat "$cli" render "$map" -o flat.png --size 400x300 --2d --label-all
for system in Sol Far Edge Nowhere; do
    run_bounded "$system" "$cli" render "$map" -o "$system.png" --size 400x300 --system "$system"
    run_bounded "$system-overview" "$cli" render "$map" -o "$system-o.png" --size 400x300 \
        --system "$system" --overview
    run_bounded "$system-sheet" "$cli" report system "$map" -o "$system.pdf" --system "$system"
done
run_bounded picture "$cli" report picture "$map" -o picture.pdf
run_bounded complete "$cli" report complete "$map" -o complete.pdf
run_bounded simple "$cli" report simple "$map" -o simple.pdf
run_bounded csv "$cli" export-csv "$map" -o systems.csv --bodies bodies.csv
for f in map.png flat.png Sol.png Far-o.png picture.pdf complete.pdf systems.csv bodies.csv; do
    expect_nonempty_file "the commands' output" "$f"
done
# The map keeps its values: the table holds them exactly.
awk -F, '$1 == "Far" && $2 == 100000000 { found = 1 } END { exit !found }' systems.csv ||
    fail "systems.csv: expected Far at x 100000000, saw: $(grep '^Far' systems.csv | cut -c1-40)"
expect_contains "systems.csv: Nowhere at x inf" "$(cut -c1-40 systems.csv)" $'\nNowhere,inf,'
finish
