#!/usr/bin/env bash
# Builds the Debian package from the build tree and runs lintian on it: Debian's checks must find
# no error and no warning (notes and pedantic hints are not failures).
#   lintian_test.sh BUILD_DIR
set -euo pipefail
. "$(dirname "$0")/build_deb.sh"
for f in ./usr/share/doc/orvane/copyright ./usr/share/doc/orvane/changelog.gz \
         ./usr/share/man/man1/orvane.1.gz ./usr/share/man/man1/orvane-cli.1.gz; do
    grep -q " $f\$" <<<"$contents" || { echo "the package lacks $f"; exit 1; }
done
status=0
report=$(lintian --fail-on error,warning "$deb" 2>&1) || status=$?
if [ $status -ne 0 ]; then
    echo "lintian finds errors or warnings in $(basename "$deb") (expected none):"
    echo "$report"
    exit 1
fi
echo "lintian passes $(basename "$deb")${report:+ with notes only:}"
[ -z "$report" ] || echo "$report"
