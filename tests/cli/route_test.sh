#!/usr/bin/env bash
# orvane-cli route, end to end: the stops with their jumps and the total; a jump exactly at the
# range; the first of two systems of one name, told apart by --coordinates; a filter that leaves
# no chain; names of a Windows-1252 map in UTF-8; the exit status of each kind of failure.
#   route_test.sh ORVANE_CLI LINE_MAP SCRATCH_DIR
set -eu
. "$(dirname "$0")/lib.sh"
cli=$(realpath "$1") line_map=$(realpath "$2") work=$(realpath -m "$3")
use_scratch "$work"

# A map from before UTF-8: a system whose name is "Épsilon" in Windows-1252 (0xC9), 3 ly from Ares.
old_map=$work/old.str
cp "$line_map" "$old_map"
printf 'S///3.0/0.0/0.0/0/0/0.000000/0.000000/\xc9psilon/0/0.000000/0.000000/G/3/\xc9psilon/\n\n' \
    >>"$old_map"
printf '//0.0/0.0/0.0/0/0/0.000000/0.000000//0/0.000000/0.000000/0/0//\n%.0s' 1 2 >>"$old_map"

# map | arguments after the map | what standard output must be
while IFS='|' read -r map args expected; do
    read -ra argv <<<"$args"
    expect_exit "route $args" 0 "$cli" route "$map" "${argv[@]}"
    expect_eq "route $args" "$(printf '%b' "$expected")" "$out"
    expect_eq "route $args: standard error" "" "$err"
done <<CASES
$line_map|--from Ares --to Egeria --jump 6.6|Ares\t0.00\nBellona\t6.00\nCeres\t6.58\nDiana\t5.59\nEgeria\t6.00\ntotal 24.17 ly, 4 jumps
$line_map|--from Ares --to Bellona --jump 6|Ares\t0.00\nBellona\t6.00\ntotal 6.00 ly, 1 jump
$line_map|--from Egeria --to Ceres --jump 6.6|Egeria\t0.00\nDiana\t6.00\nCeres\t4.00\ntotal 10.00 ly, 2 jumps
$line_map|--from Bellona --to Ares --jump 6 --only main-sequence|Bellona\t0.00\nAres\t6.00\ntotal 6.00 ly, 1 jump
$line_map|--from Ares --to Diana --jump 6.6 --coordinates|Ares\t0.00\t0.0\t0.0\t0.0\nBellona\t6.00\t6.0\t0.0\t0.0\nCeres\t6.58\t12.5\t1.0\t0.0\nDiana\t5.59\t18.0\t0.0\t0.0\ntotal 18.17 ly, 3 jumps
$line_map|--from Egeria --to Ceres --jump 6.6 --coordinates|Egeria\t0.00\t24.0\t0.0\t0.0\nDiana\t6.00\t18.0\t0.0\t0.0\nCeres\t4.00\t18.0\t4.0\t0.0\ntotal 10.00 ly, 2 jumps
$old_map|--from Ares --to Épsilon --jump 5|Ares\t0.00\nÉpsilon\t3.00\ntotal 3.00 ly, 1 jump
$old_map|--from Épsilon --to Bellona --jump 5|Épsilon\t0.00\nBellona\t3.00\ntotal 3.00 ly, 1 jump
CASES

# map | arguments | exit status | what standard error must hold
while IFS='|' read -r map args want message; do
    read -ra argv <<<"$args"
    expect_exit "route $args" "$want" "$cli" route "$map" "${argv[@]}"
    expect_contains "route $args" "$err" "$message"
done <<CASES
$line_map|--from Ares --to Egeria --jump 5|1|no chain of jumps of at most 5.00 ly
$line_map|--from Ares --to Egeria --jump 6.6 --only main-sequence|1|no chain of jumps
$work/missing.str|--from Ares --to Egeria --jump 6.6|1|missing.str
$line_map|--from Ares --to Nowhere --jump 5|2|no system named "Nowhere"
$line_map|--from Nowhere --to Ares --jump 5|2|no system named "Nowhere"
$line_map|--from Ares --to Egeria --jump 5 --only bogus|2|unknown filter "bogus"
$line_map|--from Ares --to Egeria --jump 0|2|--jump needs a number
$line_map|--from Ares --to Egeria|2|usage:
CASES
finish
