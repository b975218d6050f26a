#!/usr/bin/env bash
# orvane-cli generate: a seed repeats its map byte for byte and another seed makes another map;
# the map reads back without problems and resaves unchanged; --powers founds that many entities
# and changes nothing else; a field the generator dialog would refuse is refused with the
# dialog's message, and no map is written.
#   generate_test.sh ORVANE_CLI SCRATCH_DIR
set -eu
. "$(dirname "$0")/lib.sh"
cli=$(realpath "$1")
use_scratch "$2"

fields=(--min 40 --max 60 --population dense)
expect_exit "generate --seed 7" 0 "$cli" generate -o a.str "${fields[@]}" --seed 7
expect_exit "generate --seed 7 again" 0 "$cli" generate -o b.str "${fields[@]}" --seed 7
expect_exit "generate --seed 8" 0 "$cli" generate -o c.str "${fields[@]}" --seed 8
expect_same_file "the same seed" a.str b.str
! cmp -s a.str c.str || fail "seeds 7 and 8: expected two different maps, saw the same"
expect_exit "check of the generated map" 0 "$cli" check a.str
expect_exit "resave of the generated map" 0 "$cli" resave a.str resaved.str
expect_same_file "the generated map resaved" a.str resaved.str

# --powers: 0 is the map without powers; N powers name N entities, the same for a seed, and
# change nothing but the systems' controlling entities (the third field of a system's line).
entities() { awk -F/ '$1 == "S" && $3 != "" { print $3 }' "$1" | sort -u; }
without_entities() { awk -F/ -v OFS=/ '$1 == "S" { $3 = "" } { print }' "$1"; }
expect_exit "generate --powers 0" 0 "$cli" generate -o p0.str "${fields[@]}" --seed 7 --powers 0
expect_same_file "--powers 0" a.str p0.str
expect_eq "entities without --powers" "" "$(entities a.str)"
expect_exit "generate --powers 3" 0 "$cli" generate -o p3.str "${fields[@]}" --seed 7 --powers 3
expect_exit "generate --powers 3 again" 0 "$cli" generate -o p3b.str "${fields[@]}" --seed 7 --powers 3
expect_same_file "--powers 3 with the same seed" p3.str p3b.str
expect_eq "entities of --powers 3" 3 "$(entities p3.str | wc -l)"
expect_eq "--powers 3 without its entities" "$(without_entities a.str)" "$(without_entities p3.str)"
expect_exit "check of the map with powers" 0 "$cli" check p3.str

# arguments | what standard error must hold
while IFS='|' read -r args message; do
    read -ra argv <<<"$args"
    expect_exit "generate $args" 2 "$cli" generate -o bad.str "${argv[@]}"
    expect_contains "generate $args" "$err" "$message"
    expect_no_file "generate $args" bad.str
done <<'CASES'
--box -5 -5 0 1 0 1|Largest x, y or z coordinate must be a greater
--min 0|Minimum must be larger than 0.
--min 2000000000 --max 2000000000|Error in <maximum number of stars> field. Value must be <= 1000000.
--population many|unknown population "many"
--powers 101|Error in <number of powers> field. Value must be <= 100.
--powers -2|Error in a field. Use only decimal values.
CASES
finish
