#!/usr/bin/env bash
# orvane-cli territories, end to end: a line per entity sorted by name with its systems, colour
# and neighbours; names alike but for case and blanks are one; the reach of the territories file
# beside the map and of --reach; a colour of the user's; the exit status of each failure.
#   territories_test.sh ORVANE_CLI SCRATCH_DIR
set -eu
. "$(dirname "$0")/lib.sh"
cli=$(realpath "$1") work=$(realpath -m "$2")
use_scratch "$work"

# system name | entity | x : three powers on a line, Vree between the other two.
system() {
    printf 'S//%s/%s/0.0/0.0/0/0/0.000000/1.000000/%s/0/0.000000/0.000000/G/3/%s/\n\n' \
        "$2" "$3" "$1" "$1"
    printf '//0.0/0.0/0.0/0/0/0.000000/0.000000//0/0.000000/0.000000/0/0//\n%.0s' 1 2
}
{
    system Ares "Terran Union" 0.0
    system Bellona " terran union" 3.0
    system Ceres Vree 7.0
    system Diana "" 9.0
    system Egeria Kesh 12.0
    system Faunus Kesh 40.0
} >powers.str

expect_exit "territories" 0 "$cli" territories powers.str
mapfile -t lines <<<"$out"
expect_eq "entities in name order" "Kesh Terran Union Vree" \
    "$(printf '%s\n' "${lines[@]}" | cut -f1 | tr '\n' ' ' | sed 's/ $//')"
expect_eq "systems held" "2 2 1" "$(printf '%s\n' "${lines[@]}" | cut -f2 | tr '\n' ' ' | sed 's/ $//')"
expect_eq "neighbours" "Vree|Vree|Kesh,Terran Union" \
    "$(printf '%s\n' "${lines[@]}" | cut -f4 | tr '\n' '|' | sed 's/|$//')"
for line in "${lines[@]}"; do
    [[ $(cut -f3 <<<"$line") =~ ^#[0-9A-F]{6}$ ]] || fail "colour of \"$line\" is not #RRGGBB"
done

# A reach too short for any two to meet: no one borders anyone.
expect_exit "territories --reach 1" 0 "$cli" territories powers.str --reach 1
expect_eq "--reach 1: neighbours" "||" "$(cut -f4 <<<"$out" | tr '\n' '|' | sed 's/|$//')"

# The territories file: its reach and a colour of the user's.
printf 'reach\t1\ncolour\t#123456\tvree\n' >powers.ter
expect_exit "with powers.ter" 0 "$cli" territories powers.str
expect_eq "the file's reach and colour" "Vree	1	#123456	" "$(grep '^Vree' <<<"$out")"
# One it cannot read is reported and changes nothing.
printf 'borders\tthick\n' >powers.ter
expect_exit "with a bad powers.ter" 0 "$cli" territories powers.str
expect_eq "a bad file leaves the colours and reach be" "Kesh,Terran Union" \
    "$(grep '^Vree' <<<"$out" | cut -f4)"
rm powers.ter

# arguments | exit status | what standard error must hold
while IFS='|' read -r args want message; do
    read -ra argv <<<"$args"
    expect_exit "territories $args" "$want" "$cli" territories "${argv[@]}"
    expect_contains "territories $args" "$err" "$message"
done <<CASES
missing.str|1|missing.str
powers.str --reach 0|2|--reach needs a number
powers.str --reach x|2|--reach needs a number
powers.str --reach|2|--reach needs a number
powers.str extra.str|2|unexpected argument
|2|which map?
CASES
finish
