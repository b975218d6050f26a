#!/usr/bin/env bash
# orvane-cli report end to end: each mode and each filter into a PDF, read back with poppler's
# pdftotext; the command's own errors; and the picture report, drawn with OpenGL (needs a
# display).
#   report_test.sh ORVANE_CLI MAPS_DIR SCRATCH_DIR
set -eu
. "$(dirname "$0")/lib.sh"
cli=$(realpath "$1") maps=$(realpath "$2")
use_scratch "$3"
frontier=$maps/frontier.str sol=$maps/sol.str

# The text of out.pdf laid out as on the page, its last line break kept.
pdf_text() {
    local text
    text=$(pdftotext -layout out.pdf - 2>/dev/null && echo .)
    echo "${text%.}"
}

# The systems of the simple listing under each filter, in order; a system not listed must be
# missing.
all=("Alpha Centauri" "Companion Toliman" "Companion Proxima" "Barnard" "Waypoint"
    "Zeta Reticuli" "Épsilon" "Companion Epsilon B")
# filters | the systems listed, separated by ;
while IFS='|' read -r filters listed; do
    read -ra argv <<<"$filters"
    IFS=';' read -ra names <<<"$listed"
    expect_exit "report simple $filters" 0 "$cli" report simple "$frontier" -o out.pdf "${argv[@]}"
    text=$(pdf_text)
    expect_in_order "report simple $filters" "$text" "${names[@]}"
    for name in "${all[@]}"; do
        want=missing
        case ";$listed;" in *";$name;"*) want=listed ;; esac
        saw=missing
        case $text in *"$name "* | *"$name"$'\n'*) saw=listed ;; esac
        expect_eq "report simple $filters: $name" "$want" "$saw"
    done
done <<'CASES'
|Alpha Centauri;Companion Toliman;Companion Proxima;Barnard;Waypoint;Zeta Reticuli;Épsilon;Companion Epsilon B
--box 0 20 -5 10 -5 5|Alpha Centauri;Companion Toliman;Companion Proxima;Barnard;Zeta Reticuli
--exclude-classes GM|Waypoint;Zeta Reticuli;Épsilon;Companion Epsilon B
--exclude-classes OBAFGKM|Waypoint
--exclude-types 3,outstations|Barnard;Épsilon;Companion Epsilon B
--exclude-types 9|Alpha Centauri;Companion Toliman;Companion Proxima;Barnard;Waypoint;Zeta Reticuli;Épsilon
--no-companions|Alpha Centauri;Barnard;Waypoint;Zeta Reticuli;Épsilon
--constructs-only|Alpha Centauri;Companion Proxima;Épsilon
CASES

expect_exit "report complete" 0 "$cli" report complete "$frontier" -o out.pdf --no-companions
text=$(pdf_text)
expect_in_order "report complete" "$text" "SYSTEM :" "Alpha Centauri" "NOTES :" \
    "Our nearest neighbours." "SYSTEM :" "Barnard" "OUTSTATION :" "Waypoint"
case $text in
    *COMPANION*) fail "report complete --no-companions: expected no COMPANION, saw one in
$text" ;;
esac

expect_exit "report object of a body" 0 \
    "$cli" report object "$sol" --system Sol --body Mars -o out.pdf
expect_in_order "report object of a body" "$(pdf_text)" "NAME :" "Mars" "TYPE :" \
    "ORB. RADIUS :" "1.5200" "EQUATORIAL RADIUS :" "3394.0"
expect_exit "report object of a system" 0 "$cli" report object "$sol" --system Sol -o out.pdf
expect_in_order "report object of a system" "$(pdf_text)" "SYSTEM :" "Sol" "CLASS :" "G"

expect_exit "report system on letter" 0 \
    "$cli" report system "$sol" --system Sol --page letter -o out.pdf
expect_in_order "report system on letter" "$(pdf_text)" "Sol - system" "Body" "Earth" "Moon"
expect_contains "its page size" "$(pdfinfo out.pdf)" "612 x 792 pts"

# arguments | exit status | what standard error must hold
while IFS='|' read -r args want message; do
    read -ra argv <<<"$args"
    expect_exit "report $args" "$want" "$cli" report "${argv[@]}"
    expect_contains "report $args" "$err" "$message"
done <<CASES
bogus $sol -o x.pdf|2|unknown report mode
simple $sol|2|usage
simple $sol -o x.pdf --box 1 0 0 0 0 0|2|The smallest coordinate of an axis cannot be larger than the largest.
simple $sol -o x.pdf --box 0 1 0|2|six numbers
simple $sol -o x.pdf --exclude-classes GX|2|unknown spectral class
simple $sol -o x.pdf --exclude-types 3,12|2|unknown stellar type
simple $sol -o x.pdf --system Sol|2|unexpected argument
simple $sol -o x.pdf --page a5|2|unknown page
object $sol -o x.pdf|1|You must select a system, star, planet or moon
system $sol -o x.pdf|1|You must enter a system
object $sol -o x.pdf --system Nowhere|1|no system named 'Nowhere'
object $sol -o x.pdf --system Sol --body Vulcan|1|no body named 'Vulcan'
simple $sol -o /nonexistent/dir/x.pdf|1|could not be started
simple /nonexistent.str -o x.pdf|1|nonexistent.str
CASES

# The picture: the map drawn on its page, on white paper.
expect_exit "report picture" 0 "$cli" report picture "$frontier" -o out.pdf --size 400x300
pdftoppm -r 40 -gray -singlefile out.pdf page
{
    read -r _
    read -r width height
} <page.pgm
pixels=$((width * height))
marked=$(tail -c "$pixels" page.pgm | od -An -tu1 -v |
    awk '{ for (i = 1; i <= NF; ++i) if ($i < 200) ++n } END { print n + 0 }')
if [ "$marked" -le 20 ] || [ "$marked" -ge $((pixels / 3)) ]; then
    fail "report picture: expected more than 20 and fewer than $((pixels / 3)) dark pixels of $pixels, saw $marked"
fi
expect_exit "report picture of a system the map lacks" 1 \
    "$cli" report picture "$sol" -o out.pdf --system Nowhere
expect_contains "its error" "$err" "no system named 'Nowhere'"
finish
