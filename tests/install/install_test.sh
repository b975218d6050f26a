#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks that the installed programs work without the
# build tree: orvane-cli reads and renders the installed sample map with the installed textures,
# and orvane, started with a fresh HOME, fills its per-user folder from the installed defaults.
# The desktop entry, the star map type and the AppStream metadata must validate.
#   install_test.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'kill "${pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

share=$prefix/share
for f in bin/orvane bin/orvane-cli \
         share/orvane/defaults/setting.ini share/orvane/defaults/special.ini \
         share/orvane/defaults/civ.ini share/orvane/defaults/click.wav \
         share/orvane/defaults/mars.bmp share/orvane/maps/sample.str share/orvane/maps/sample.rts \
         share/doc/orvane/manual.html \
         share/icons/hicolor/scalable/apps/org.orvane.Orvane.svg \
         share/icons/hicolor/48x48/apps/org.orvane.Orvane.png \
         share/icons/hicolor/256x256/apps/org.orvane.Orvane.png \
         share/applications/org.orvane.Orvane.desktop \
         share/mime/packages/org.orvane.Orvane.xml \
         share/metainfo/org.orvane.Orvane.metainfo.xml; do
    [ -s "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
file "$share/icons/hicolor/48x48/apps/org.orvane.Orvane.png" | grep -q "PNG image data, 48 x 48"

desktop-file-validate "$share/applications/org.orvane.Orvane.desktop"
appstreamcli validate --no-net "$share/metainfo/org.orvane.Orvane.metainfo.xml"
# AppStream 1.0 also refuses a component without a homepage, which older validators let pass;
# software centres show the license.
metainfo=$share/metainfo/org.orvane.Orvane.metainfo.xml
grep -q '<url type="homepage">https://[^<]' "$metainfo" ||
    { echo "the AppStream file names no homepage"; exit 1; }
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" ||
    { echo "the AppStream file names no license"; exit 1; }
# The star map type registers: the database built from it knows ".str".
update-mime-database "$share/mime"
grep -q "application/x-orvane-starmap:\*\.str" "$share/mime/globs"

# A marker only the installed defaults folder holds: finding it in a new working folder shows
# that the installed copy was used, not the build tree's.
echo installed > "$share/orvane/defaults/installed-marker.txt"

export HOME=$work/home XDG_DATA_HOME= XDG_CONFIG_HOME=
mkdir -p "$HOME"
cd "$work"
"$prefix/bin/orvane-cli" stats "$share/orvane/maps/sample.str" | grep -q "routes: *8"
"$prefix/bin/orvane-cli" render "$share/orvane/maps/sample.str" -o "$work/sol.png" \
    --system Sol --size 320x240 2>/dev/null
[ -s "$work/sol.png" ]

run=(); [ -n "${DISPLAY:-}" ] || run=(xvfb-run -a)
"${run[@]}" "$prefix/bin/orvane" --nosplash "$share/orvane/maps/sample.str" &
pid=$!
data=$HOME/.local/share/orvane
# Waits up to 60 s (a loaded machine is slow to start a program) for everything the first
# start puts into the new working folder, then says what is still missing.
expected="setting.ini special.ini civ.ini click.wav proto.wav mars.bmp inferno.bmp installed-marker.txt recovery"
missing=$expected
for _ in $(seq 600); do
    missing=
    for f in $expected; do [ -e "$data/$f" ] || missing="$missing $f"; done
    [ -z "$missing" ] && break
    kill -0 "$pid" 2>/dev/null || { echo "orvane ended before its first start was done"; exit 1; }
    sleep 0.1
done
[ -z "$missing" ] || { echo "after 60 s the new working folder $data lacks:$missing (has: $(ls "$data" 2>/dev/null | tr '\n' ' '))"; exit 1; }
for f in $expected; do
    [ -d "$data/$f" ] || [ -s "$data/$f" ] || { echo "in the new working folder, $f is empty"; exit 1; }
done
kill -0 "$pid" || { echo "orvane did not keep running"; exit 1; }
echo "installed programs work"
