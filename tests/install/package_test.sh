#!/usr/bin/env bash
# Builds the Debian package from the build tree and checks what it declares and holds.
#   package_test.sh BUILD_DIR
set -euo pipefail
. "$(dirname "$0")/build_deb.sh"
info=$(dpkg-deb --info "$deb")
for dep in libqt6widgets6 libqt6openglwidgets6 libqt6multimedia6 libglu1-mesa qt6-qpa-plugins \
           libgl1-mesa-dri; do
    grep -q "Depends:.*$dep" <<<"$info" || { echo "Depends lacks $dep"; echo "$info"; exit 1; }
done
for f in ./usr/bin/orvane ./usr/bin/orvane-cli ./usr/share/orvane/defaults/setting.ini \
         ./usr/share/applications/org.orvane.Orvane.desktop \
         ./usr/share/mime/packages/org.orvane.Orvane.xml \
         ./usr/share/metainfo/org.orvane.Orvane.metainfo.xml \
         ./usr/share/icons/hicolor/scalable/apps/org.orvane.Orvane.svg; do
    grep -q " $f\$" <<<"$contents" || { echo "the package lacks $f"; exit 1; }
done
echo "$(basename "$deb") declares its dependencies and holds the installed files"
