#!/usr/bin/env bash
# The checked-in sample map and its routes are what the sample map's program makes.
#   sample_map_test.sh MAKE_SAMPLE_MAP SOURCE_DIR SCRATCH_DIR
set -eu
. "$2/tests/cli/lib.sh"
make_sample_map=$(realpath "$1") maps=$(realpath "$2")/res/maps
use_scratch "$3"

expect_exit "the sample map's program" 0 "$make_sample_map" sample.str
expect_same_file "the sample map" "$maps/sample.str" sample.str
expect_same_file "its routes" "$maps/sample.rts" sample.rts
finish
