#!/usr/bin/env bash
# Builds the Debian package with CPack and checks its control fields, dependencies, conffiles,
# exact contents, the stripped executable's package note, its changelog's version, and lintian.
# Usage: debian-package.sh BUILD_DIR VERSION
# shellcheck source=tests/install/assert.sh
source "$(dirname "$0")/assert.sh"
build=$1
version=$2
arch=$(dpkg --print-architecture)

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" 2>&1 ||
  fail "cpack failed: $(cat "$work/cpack.log")"
deb=$work/peekstrip_${version}_$arch.deb
[[ -f "$deb" ]] || fail "no $(basename "$deb") among: $(ls "$work")"

field() { dpkg-deb --field "$deb" "$1"; }
while read -r name value; do
  expect_same "control field $name" "$value" "$(field "$name")"
done <<EOF_FIELDS
Package peekstrip
Version $version
Architecture $arch
Section x11
Priority optional
Maintainer peekstrip developers <peekstrip@peekstrip.org>
EOF_FIELDS

# Depends comes from dpkg-shlibdeps: the package of each library the executable links (a
# sanitized build adds the sanitizers' own and the C++ runtime, which a release build links in).
depends=" $(field Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//' | tr '\n' ' ')"
packages=(libc6 libx11-6 libx11-xcb1 libxcb1 libxi6 libxrandr2
  libpango-1.0-0 libpangocairo-1.0-0 libcairo2 libglib2.0-0 libfontconfig1)  # the text engine
# A build with the Wayland backend depends on its libraries as well.
if readelf -d "$build/peekstrip" | grep -q 'libwayland-client'; then
  packages+=(libwayland-client0 libwayland-cursor0 libpixman-1-0)
fi
for package in "${packages[@]}"; do
  [[ "$depends" == *" $package "* ]] || fail "Depends lacks $package: $(field Depends)"
done

dpkg-deb --ctrl-tarfile "$deb" | tar -x -C "$work" ./conffiles
expect_same "conffiles" "/etc/xdg/autostart/peekstrip.desktop" "$(cat "$work/conffiles")"

expect_same "package contents" "\
-rw-r--r-- root/root ./etc/xdg/autostart/peekstrip.desktop
-rwxr-xr-x root/root ./usr/bin/peekstrip
-rw-r--r-- root/root ./usr/share/applications/peekstrip.desktop
-rw-r--r-- root/root ./usr/share/doc/peekstrip/changelog.gz
-rw-r--r-- root/root ./usr/share/doc/peekstrip/copyright
-rw-r--r-- root/root ./usr/share/icons/hicolor/16x16/apps/peekstrip.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/32x32/apps/peekstrip.png
-rw-r--r-- root/root ./usr/share/man/man1/peekstrip.1.gz
-rw-r--r-- root/root ./usr/share/metainfo/org.peekstrip.peekstrip.metainfo.xml" \
  "$(dpkg-deb --contents "$deb" | grep -v '^d' | awk '{print $1, $2, $6}' | LC_ALL=C sort -k3)"
expect_same "directory modes" "drwxr-xr-x root/root" \
  "$(dpkg-deb --contents "$deb" | grep '^d' | awk '{print $1, $2}' | sort -u)"

dpkg-deb --extract "$deb" "$work/root"
binary=$work/root/usr/bin/peekstrip
readelf --sections "$binary" | grep -q '\.symtab' && fail "the packaged executable is not stripped"
expect_package_note "$binary" "$version"

# A version without its changelog entry is a release nobody described.
zcat "$work/root/usr/share/doc/peekstrip/changelog.gz" >"$work/changelog"
expect_same "newest changelog version" "$version" \
  "$(dpkg-parsechangelog --file "$work/changelog" --show-field Version)"

# Lintian: errors fail the test; warnings and notes are shown.
lintian --pedantic --display-info "$deb" >"$work/lintian" 2>&1 || true
grep -v 'running with root privileges' "$work/lintian" >&2 || true
if grep -q '^E:' "$work/lintian"; then fail "lintian reports errors"; fi
echo "debian package: fields, dependencies, contents, note, changelog and lintian as expected"
