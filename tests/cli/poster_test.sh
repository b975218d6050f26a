#!/usr/bin/env bash
# orvane-cli poster end to end: the sample map on A2 as a PDF that qpdf passes, with no raster
# image and every system's name in its text; SVGs that librsvg renders, with the options'
# marks in them; a PNG of the size its resolution asks for; and the command's errors.
#   poster_test.sh ORVANE_CLI SAMPLE_MAP SCRATCH_DIR
set -eu
. "$(dirname "$0")/lib.sh"
cli=$(realpath "$1") map=$(realpath "$2")
use_scratch "$3"

# Every system's name, from the systems table.
"$cli" export-csv "$map" -o systems.csv
mapfile -t names < <(tail -n +2 systems.csv | cut -d, -f1)
[ "${#names[@]}" -gt 20 ] || fail "expected the sample's systems in systems.csv, saw ${#names[@]}"

expect_exit "poster A2 PDF" 0 "$cli" poster "$map" -o a2.pdf --paper A2 --date 2026-12-13
expect_eq "poster A2 PDF: standard error" "" "$(grep -v XDG_RUNTIME_DIR <<<"$err" || true)"
expect_exit "qpdf --check" 0 qpdf --check a2.pdf
expect_eq "pdfimages -list: no images" 2 "$(pdfimages -list a2.pdf | wc -l)"
expect_contains "pdfinfo: the A2 page" "$(pdfinfo a2.pdf)" "(A2)"
text=$(pdftotext a2.pdf -)
for name in "${names[@]}"; do expect_contains "the PDF's text" "$text" "$name"; done
expect_contains "the PDF's title block" "$text" "made with Orvane"

# arguments | what the SVG must hold | what it must not
while IFS='|' read -r args holds lacks; do
    read -ra argv <<<"$args"
    expect_exit "poster $args" 0 "$cli" poster "$map" -o out.svg "${argv[@]}"
    expect_exit "rsvg-convert of poster $args" 0 rsvg-convert --dpi-x 30 --dpi-y 30 -o out.png out.svg
    expect_nonempty_file "rsvg-convert of poster $args" out.png
    svg=$(cat out.svg)
    expect_contains "poster $args" "$svg" "$holds"
    case $svg in *"$lacks"*) fail "poster $args: expected no \"$lacks\" in the SVG" ;; esac
done <<'CASES'
--paper A3 --theme light|<rect x="0" y="0" width="841.89" height="1190.55" fill="#ffffff"/>|class="drop-lines"
--paper A3 --landscape|viewBox="0 0 1190.55 841.89"|fill="#ffffff"
--paper 500x300|width="500mm" height="300mm"|class="drop-lines"
--view 3d --turn 30|class="drop-lines"|class="dots"
--title Tom&Jerry<Far> --subtitle Wall|>Tom&amp;Jerry&lt;Far&gt;</text>|>sample</text>
--no-labels --no-routes|class="systems"|class="labels"
--no-routes|class="labels"|class="routes"
--territories|class="territories"|class="drop-lines"
--paper A4|class="systems"|class="territories"
CASES

expect_exit "poster PNG" 0 "$cli" poster "$map" -o a4.png --paper A4 --dpi 50
expect_contains "poster PNG: its size at 50 dpi" "$(file a4.png)" "413 x 585"

# arguments | exit status | what standard error must hold
while IFS='|' read -r args want message; do
    read -ra argv <<<"$args"
    expect_exit "poster $args" "$want" "$cli" poster "${argv[@]}"
    expect_contains "poster $args" "$err" "$message"
done <<CASES
$map -o out.svg --paper B7|2|bad paper 'B7'
$map -o out.svg --paper 10x10|2|bad paper '10x10'
$map -o out.svg --theme sepia|2|bad theme 'sepia'
$map -o out.svg --view 4d|2|bad view '4d'
$map -o out.png --dpi 5000|2|bad dpi
$map -o out.jpg|2|is not .svg, .pdf or .png
$map|2|usage:
$PWD/missing.str -o out.svg|1|missing.str
$map -o $PWD/no/such/folder/out.pdf|1|cannot write
CASES
expect_no_file "a failed write" no/such/folder/out.pdf

# A poster needs no display: one that cannot be reached (a stale DISPLAY) changes nothing.
expect_exit "poster with a display that cannot be reached" 0 \
    env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY DISPLAY=:unreachable "$cli" poster "$map" \
    -o unreachable.svg --paper A4
expect_contains "poster with a display that cannot be reached" "$(cat unreachable.svg)" 'class="systems"'

expect_exit "poster --help" 0 "$cli" poster --help
expect_contains "poster --help" "$out" "usage: orvane-cli poster"
finish
