#!/usr/bin/env bash
# orvane-cli check: a damaged map is reported as FILE:LINE: reason with exit status 1; a sound
# map passes with status 0.
#   check_test.sh ORVANE_CLI SOUND_MAP SCRATCH_DIR
set -eu
. "$(dirname "$0")/lib.sh"
cli=$(realpath "$1") sound_map=$(realpath "$2")
use_scratch "$3"

printf 'S/short\n' >bad.str
expect_exit "check of a map whose line 1 is cut short" 1 "$cli" check bad.str
expect_contains "its report" "$out$err" "bad.str:1:"

expect_exit "check $sound_map" 0 "$cli" check "$sound_map"
expect_line "its report" "$out" "$sound_map: no problems"
finish
