#!/usr/bin/env bash
# Runs scripts/setup against stand-ins for dpkg-query and apt-get, as on a Debian 12 and a Debian 13
# machine, and checks what it asks apt to install: the clang runtime of the clang installed there,
# and nothing when everything is present.
#   setup_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
# dpkg-query: every package is installed except those in $MISSING; clang depends on $CLANG_DEPENDS.
cat >"$work/bin/dpkg-query" <<'STUB'
#!/usr/bin/env bash
format=$2 package=$3
case $format in
    *Depends*) [ "$package" = clang ] && printf '%s' "$CLANG_DEPENDS" ;;
    *Status*) grep -qx "$package" <<<"$MISSING" || printf 'install ok installed' ;;
esac
STUB
cat >"$work/bin/apt-get" <<'STUB'
#!/usr/bin/env bash
echo "apt-get $*" >>"$APT_LOG"
STUB
printf '#!/bin/sh\nexec "$@"\n' >"$work/bin/sudo"
chmod +x "$work/bin/"*

failures=0
# release | what clang depends on | missing packages | what apt-get install must be asked for
while IFS='|' read -r release depends missing expected; do
    export CLANG_DEPENDS=$depends MISSING=${missing// /$'\n'} APT_LOG=$work/apt.log
    : >"$APT_LOG"
    PATH=$work/bin:$PATH "$source_dir/scripts/setup" >/dev/null
    asked=$(sed -n 's/^apt-get install -y -qq --no-install-recommends //p' "$APT_LOG" | tr '\n' ';')
    if [ "$asked" != "$expected" ]; then
        echo "$release, missing '$missing': expected apt-get install of '$expected', saw '$asked'"
        failures=$((failures + 1))
    fi
done <<'CASES'
Debian 12|clang-14 (>= 14~)|libclang-rt-14-dev|libclang-rt-14-dev;
Debian 13|clang-19 (>= 19~)|libclang-rt-19-dev|libclang-rt-19-dev;
Debian 13, fresh|clang-19 (>= 19~)|lintian libclang-rt-19-dev|lintian;libclang-rt-19-dev;
Debian 13, all present|clang-19 (>= 19~)||
CASES
[ $failures -eq 0 ] && echo "setup asks for the clang runtime of the clang installed"
exit $((failures > 0))
