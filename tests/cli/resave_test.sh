#!/usr/bin/env bash
# orvane-cli resave: the golden case comes out byte for byte, its routes file included.
#   resave_test.sh ORVANE_CLI CASE_DIR SCRATCH_DIR
# CASE_DIR holds input.str (with input.rts beside it), expected.str and expected.rts.
set -eu
. "$(dirname "$0")/lib.sh"
cli=$(realpath "$1") case_dir=$(realpath "$2")
use_scratch "$3"

expect_exit "resave $case_dir/input.str" 0 "$cli" resave "$case_dir/input.str" map.str
expect_same_file "the resaved map" "$case_dir/expected.str" map.str
expect_same_file "the routes saved beside it" "$case_dir/expected.rts" map.rts
finish
