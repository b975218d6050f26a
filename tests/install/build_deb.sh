# Sourced by the package tests: builds the Debian package from the build tree $1 into a folder
# that goes when the test ends, and sets $deb to it and $contents to its file list.
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >/dev/null
deb=$(ls "$work"/orvane_*.deb)
contents=$(dpkg-deb --contents "$deb")
