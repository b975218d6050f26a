#!/usr/bin/env bash
# orvane-cli render: a map in, a PNG of the requested size out, for the whole map and for the
# inside of a system; a system the map does not have is named in the error; --labels-out lists
# the placed labels, each inside the picture. Needs a display.
#   render_test.sh ORVANE_CLI MAPS_DIR SCRATCH_DIR
set -eu
. "$(dirname "$0")/lib.sh"
cli=$(realpath "$1") maps=$(realpath "$2")
use_scratch "$3"

# png_size FILE: WIDTHxHEIGHT read from the PNG header, or what the file starts with if it is no
# PNG.
png_size() {
    local head
    head=$(head -c 24 "$1" | od -An -tx1 -v | tr -d ' \n')
    if [ "${head:0:32}" = 89504e470d0a1a0a0000000d49484452 ]; then
        echo "$((16#${head:32:8}))x$((16#${head:40:8}))"
    else
        echo "no PNG, starting with bytes ${head:-(none)}"
    fi
}

expect_exit "render of the map in 2D" 0 \
    "$cli" render "$maps/frontier.str" -o frontier.png --size 320x200 --2d
expect_eq "the 2D picture's size" 320x200 "$(png_size frontier.png)"

expect_exit "render of a system's overview" 0 \
    "$cli" render "$maps/sol.str" -o sol-overview.png --size 320x200 --system Sol --overview \
    --tilt 10
expect_eq "the overview's size" 320x200 "$(png_size sol-overview.png)"

expect_exit "render with every label, listed" 0 \
    "$cli" render "$maps/frontier.str" -o labels.png --size 400x300 --label-all \
    --labels-out labels.tsv
expect_nonempty_file "the label list" labels.tsv
expect_eq "label lines of five fields, each box inside 400x300" "" \
    "$(awk -F'\t' 'NF != 5 || $2 < 0 || $3 < 0 || $4 <= 0 || $5 <= 0 ||
                   $2 + $4 > 400 || $3 + $5 > 300 { print "bad line " NR ": " $0 }' labels.tsv)"
expect_contains "a route's name among the labels" "$(cut -f1 labels.tsv)" "Alpha - Zeta"
expect_exit "render with the classic labels" 0 \
    "$cli" render "$maps/frontier.str" -o classic.png --size 400x300 --label-all \
    --classic-labels --labels-out classic.tsv
expect_eq "classic labels are not placed" "" "$(cat classic.tsv)"

# frontier.str has three entities of a system each: the territories tint the picture.
expect_exit "render with the territories" 0 \
    "$cli" render "$maps/frontier.str" -o territories.png --size 400x300 --2d --territories \
    --labels-out territories.tsv
expect_contains "the legend among the labels" "$(cut -f1 territories.tsv)" "Terran Union  (1)"
expect_exit "render without them" 0 \
    "$cli" render "$maps/frontier.str" -o plain.png --size 400x300 --2d
cmp -s territories.png plain.png && fail "--territories drew the same picture as without"

expect_exit "render of a system the map lacks" 1 \
    "$cli" render "$maps/sol.str" -o nowhere.png --system Nowhere
expect_contains "its error" "$err" "no system named 'Nowhere'"
expect_no_file "render of a system the map lacks" nowhere.png
finish
