#!/bin/sh
# orvane-cli import-csv and export-csv end to end: units, the distance filter, unknown distances,
# importing twice, bad rows, and the tables written back out.
set -eu
cli="$1"
dir="$2"
rm -rf "$dir" && mkdir -p "$dir" && cd "$dir"
fail() { echo "FAIL: $*" >&2; exit 1; }

printf 'id,proper,x,y,z,dist,mag,spect,con,comp_primary\r\n0,Sol,0,0,0,0,-26.7,G2V,,0\r\n1,Near,1,0,0,1,5,K1V,Cen,\r\n2,Near B,1,0.001,0,1,9,M2V,Cen,1\r\n3,Far,100,0,0,100,3,M2V,,\r\n4,Lost,1,1,1,100000,3,M2V,,\r\n' > stars.csv

"$cli" import-csv stars.csv -o near.str --within 10 > report.txt
grep -q '^Rows read: 5$' report.txt || fail "rows read: $(cat report.txt)"
grep -q '^Systems added: 2$' report.txt || fail "added: $(cat report.txt)"
grep -q '^Stars added as companions: 1$' report.txt || fail "companion: $(cat report.txt)"
grep -q '^- unknown distance: 1$' report.txt || fail "unknown: $(cat report.txt)"
grep -q '^- farther than 10 ly: 1$' report.txt || fail "farther: $(cat report.txt)"
"$cli" stats near.str | grep -q 'systems: *2' || fail "stats: $("$cli" stats near.str)"

# Again into the map it made: nothing added.
"$cli" import-csv stars.csv -o again.str --into near.str --within 10 > report2.txt
grep -q '^Systems added: 0$' report2.txt || fail "twice: $(cat report2.txt)"
cmp near.str again.str || fail "importing twice changed the map"

"$cli" export-csv near.str -o systems.csv --bodies bodies.csv
head -1 systems.csv | grep -q '^name,x (ly),y (ly),z (ly),spectral class' || fail "header"
grep -q '^Near,3.3,0,0,K,Main Sequence,Near B,' systems.csv || fail "row: $(cat systems.csv)"
head -1 bodies.csv | grep -q '^system,name,kind,type' || fail "bodies header"

# The exported table read back with its own columns mapped.
"$cli" import-csv systems.csv -o back.str --unit ly --column 'proper=name' \
    --column 'x=x (ly)' --column 'y=y (ly)' --column 'z=z (ly)' > /dev/null
"$cli" export-csv back.str -o back.csv
[ "$(cut -d, -f1-4 back.csv)" = "$(cut -d, -f1-4 systems.csv)" ] || fail "round trip"

# A bad number stops the import, naming line and column; nothing is written.
printf 'proper,x,y,z\r\nA,1,2,3\r\nB,1,two,3\r\n' > bad.csv
if "$cli" import-csv bad.csv -o bad.str 2> err.txt; then fail "bad row accepted"; fi
grep -q 'line 3, column "y": "two" is not a number' err.txt || fail "message: $(cat err.txt)"
[ ! -e bad.str ] || fail "a failed import wrote a map"
"$cli" import-csv bad.csv -o bad.str --skip-bad-rows | grep -q '^- malformed: 1$' || fail "skip"

# Columns it cannot find are named.
printf 'a,b\r\n1,2\r\n' > unknown.csv
if "$cli" import-csv unknown.csv -o u.str 2> err.txt; then fail "unknown columns accepted"; fi
grep -q 'no column "x"' err.txt || fail "missing column: $(cat err.txt)"
echo ok
