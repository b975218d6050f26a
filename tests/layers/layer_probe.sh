#!/usr/bin/env bash
# layer_probe.sh COMPILER HEADER accepted|refused INCLUDE_FLAGS...
# Compiles a file that includes HEADER with one library's include flags: a header of the
# library's own layer or one below compiles; one of a layer above is not found.
set -u
compiler=$1 header=$2 expected=$3
shift 3
output=$(printf '#include "%s"\n' "$header" |
    "$compiler" -std=c++20 -fsyntax-only -x c++ "$@" - 2>&1)
status=$?
case $expected in
accepted)
    if [ $status -ne 0 ]; then
        echo "expected \"$header\" to compile with these include flags; it failed:"
        echo "$output" | head -20
        exit 1
    fi ;;
refused)
    if [ $status -eq 0 ]; then
        echo "expected \"$header\" to be out of reach of these include flags; it compiled"
        exit 1
    fi
    if ! grep -q "$header: No such file" <<<"$output"; then
        echo "expected \"$header\" not to be found; the compiler said instead:"
        echo "$output" | head -20
        exit 1
    fi ;;
*)
    echo "usage: layer_probe.sh COMPILER HEADER accepted|refused FLAGS..."
    exit 2 ;;
esac
