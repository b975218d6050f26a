# Checks shared by the orvane-cli test scripts (bash). A failed check prints what it expected
# and what it saw, and the script goes on to its next check; `finish` ends the script with
# status 1 when any check failed.
#   . "$(dirname "$0")/lib.sh"

failures=0

fail() {
    printf 'FAIL: %s\n' "$*" >&2
    failures=$((failures + 1))
}

# use_scratch DIR: an empty DIR, made the current folder.
use_scratch() {
    rm -rf "$1"
    mkdir -p "$1"
    cd "$1" || exit
}

# run CMD...: runs CMD, keeping its exit status in $status, its standard output in $out and its
# standard error in $err (by way of run.out and run.err in the current folder).
run() {
    status=0
    "$@" >run.out 2>run.err || status=$?
    # shellcheck disable=SC2034  # for the scripts that source this
    out=$(cat run.out)
    err=$(cat run.err)
}

# expect_exit WHAT STATUS CMD...: CMD exits with STATUS; $status, $out and $err as after `run`.
expect_exit() {
    local what=$1 want=$2
    shift 2
    run "$@"
    [ "$status" = "$want" ] ||
        fail "$what: expected exit status $want, saw $status; standard error: $err"
}

# expect_eq WHAT EXPECTED ACTUAL
expect_eq() {
    [ "$2" = "$3" ] || fail "$1: expected
$2
saw
$3"
}

# expect_contains WHAT TEXT PART: TEXT holds PART, as a plain string.
expect_contains() {
    case $2 in
        *"$3"*) ;;
        *) fail "$1: expected \"$3\" in
$2" ;;
    esac
}

# expect_line WHAT TEXT LINE: one line of TEXT is exactly LINE.
expect_line() {
    grep -qxF -- "$3" <<<"$2" || fail "$1: expected the line \"$3\" in
$2"
}

# expect_in_order WHAT TEXT PART...: TEXT holds each PART, as a plain string, after the one
# before it.
expect_in_order() {
    local what=$1 text=$2 rest=$2 part
    shift 2
    for part; do
        case $rest in
            *"$part"*) rest=${rest#*"$part"} ;;
            *)
                fail "$what: expected, in this order, $(printf '"%s" ' "$@")but saw no \"$part\" after the texts before it in
$text"
                return
                ;;
        esac
    done
}

# expect_same_file WHAT EXPECTED_FILE ACTUAL_FILE: byte for byte.
expect_same_file() {
    cmp -s -- "$2" "$3" || fail "$1: expected $3 to be byte for byte $2; $(cmp -- "$2" "$3" 2>&1)"
}

# expect_no_file WHAT FILE
expect_no_file() {
    [ ! -e "$2" ] || fail "$1: expected no file $2, saw one of $(wc -c <"$2") bytes"
}

# expect_nonempty_file WHAT FILE
expect_nonempty_file() {
    [ -s "$2" ] || fail "$1: expected a file $2 with something in it, saw it missing or empty"
}

finish() {
    if [ "$failures" -gt 0 ]; then
        printf '%s check(s) failed\n' "$failures" >&2
        exit 1
    fi
    echo "every check passed"
}
