#!/usr/bin/env bash
# orvane-cli import-csv and export-csv end to end: units, the distance filter, unknown distances,
# importing twice, bad rows, and the tables written back out.
#   exchange_test.sh ORVANE_CLI SCRATCH_DIR
set -eu
. "$(dirname "$0")/lib.sh"
cli=$(realpath "$1")
use_scratch "$2"

printf 'id,proper,x,y,z,dist,mag,spect,con,comp_primary\r\n0,Sol,0,0,0,0,-26.7,G2V,,0\r\n1,Near,1,0,0,1,5,K1V,Cen,\r\n2,Near B,1,0.001,0,1,9,M2V,Cen,1\r\n3,Far,100,0,0,100,3,M2V,,\r\n4,Lost,1,1,1,100000,3,M2V,,\r\n' >stars.csv

expect_exit "import-csv --within 10" 0 "$cli" import-csv stars.csv -o near.str --within 10
for line in 'Rows read: 5' 'Systems added: 2' 'Stars added as companions: 1' \
    '- unknown distance: 1' '- farther than 10 ly: 1'; do
    expect_line "the import's report" "$out" "$line"
done
expect_exit "stats of the imported map" 0 "$cli" stats near.str
expect_line "its systems" "$out" "systems:          2"

# Again into the map it made: nothing added.
expect_exit "import-csv into the map it made" 0 \
    "$cli" import-csv stars.csv -o again.str --into near.str --within 10
expect_line "the second import's report" "$out" 'Systems added: 0'
expect_same_file "the map imported into twice" near.str again.str

expect_exit "export-csv" 0 "$cli" export-csv near.str -o systems.csv --bodies bodies.csv
expect_contains "the systems table's header" "$(head -1 systems.csv)" \
    'name,x (ly),y (ly),z (ly),spectral class'
expect_contains "the systems table" "$(cat systems.csv)" \
    $'\nNear,3.3,0,0,K,Main Sequence,Near B,'
expect_contains "the bodies table's header" "$(head -1 bodies.csv)" 'system,name,kind,type'

# The exported table read back with its own columns mapped.
expect_exit "import-csv of the exported table" 0 \
    "$cli" import-csv systems.csv -o back.str --unit ly --column 'proper=name' \
    --column 'x=x (ly)' --column 'y=y (ly)' --column 'z=z (ly)'
expect_exit "export-csv of the map read back" 0 "$cli" export-csv back.str -o back.csv
expect_eq "names and coordinates after the round trip" \
    "$(cut -d, -f1-4 systems.csv)" "$(cut -d, -f1-4 back.csv)"

# A bad number stops the import, naming line and column; nothing is written.
printf 'proper,x,y,z\r\nA,1,2,3\r\nB,1,two,3\r\n' >bad.csv
expect_exit "import-csv of a row with a bad number" 1 "$cli" import-csv bad.csv -o bad.str
expect_contains "its error" "$err" 'line 3, column "y": "two" is not a number'
expect_no_file "import-csv of a row with a bad number" bad.str
expect_exit "import-csv --skip-bad-rows" 0 "$cli" import-csv bad.csv -o bad.str --skip-bad-rows
expect_line "its report" "$out" '- malformed: 1'

# Columns it cannot find are named.
printf 'a,b\r\n1,2\r\n' >unknown.csv
expect_exit "import-csv without coordinate columns" 1 "$cli" import-csv unknown.csv -o u.str
expect_contains "its error" "$err" 'no column "x"'
finish
