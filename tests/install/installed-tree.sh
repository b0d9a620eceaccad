#!/usr/bin/env bash
# Installs into a staging directory under two prefixes and checks the exact tree (modes
# included), that the entries, metainfo and manual page pass their validators, and what they say.
# Usage: installed-tree.sh BUILD_DIR VERSION SOURCE_DIR
# shellcheck source=tests/install/assert.sh
source "$(dirname "$0")/assert.sh"
build=$1
version=$2
source_dir=$3

# Prefix, then where the autostart entry goes: configuration of /usr lives in /etc.
while read -r prefix etc; do
  stage=$work/stage${prefix//\//-}
  DESTDIR=$stage cmake --install "$build" --prefix "$prefix" </dev/null >/dev/null
  p=${prefix#/}
  expect_same "files installed under $prefix" "$(LC_ALL=C sort -k2 <<EOF_FILES
644 $etc/xdg/autostart/peekstrip.desktop
755 $p/bin/peekstrip
644 $p/share/applications/peekstrip.desktop
644 $p/share/doc/peekstrip/changelog.gz
644 $p/share/doc/peekstrip/copyright
644 $p/share/icons/hicolor/16x16/apps/peekstrip.png
644 $p/share/icons/hicolor/32x32/apps/peekstrip.png
644 $p/share/man/man1/peekstrip.1.gz
644 $p/share/metainfo/org.peekstrip.peekstrip.metainfo.xml
EOF_FILES
)" "$(cd "$stage" && find . ! -type d -printf '%m %P\n' | LC_ALL=C sort -k2)"
done <<EOF_PREFIXES
/usr etc
/usr/local usr/local/etc
EOF_PREFIXES

stage=$work/stage-usr
for size in 16x16 32x32; do
  cmp "$source_dir/src/resources/icon/peekstrip-$size.png" \
    "$stage/usr/share/icons/hicolor/$size/apps/peekstrip.png" || fail "the $size icon is another"
done

desktop=$stage/usr/share/applications/peekstrip.desktop
autostart=$stage/etc/xdg/autostart/peekstrip.desktop
metainfo=$stage/usr/share/metainfo/org.peekstrip.peekstrip.metainfo.xml
desktop-file-validate "$desktop" "$autostart" || fail "desktop-file-validate rejects an entry"
appstreamcli validate --no-net --pedantic "$metainfo" >"$work/appstream" ||
  fail "appstreamcli rejects the metainfo: $(cat "$work/appstream")"

key() { sed -n "s/^$1=//p" "$2"; }
# Entry, key, value: the launcher starts the program plainly; autostart is the user's to enable.
while read -r entry name value; do
  expect_same "$name in ${entry##*/stage-usr/}" "$value" "$(key "$name" "$entry")"
done <<EOF_KEYS
$desktop Exec peekstrip
$desktop Icon peekstrip
$desktop Terminal false
$desktop Categories Utility;
$autostart Exec peekstrip
$autostart Hidden true
EOF_KEYS
expect_same "AppStream release" "<release version=\"$version\"" \
  "$(grep -o '<release version="[^"]*"' "$metainfo")"
expect_same "AppStream launchable" "peekstrip.desktop" \
  "$(sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|\1|p' "$metainfo")"

# The manual page names this version and renders without a formatter warning.
manual=$stage/usr/share/man/man1/peekstrip.1.gz
expect_same "manual page title" ".TH PEEKSTRIP 1 $(grep -o 'date="[^"]*"' "$metainfo" |
  cut -d'"' -f2) \"peekstrip $version\" \"User Commands\"" "$(zcat "$manual" | head -n1)"
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$manual" 2>&1 >/dev/null)
expect_same "manual page warnings" "" "$warnings"
echo "installed tree: exact under both prefixes, valid and consistent"
