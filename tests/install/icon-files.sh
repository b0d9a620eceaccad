#!/usr/bin/env bash
# The committed icon files are what the generator makes from the XPM sources now, the icon group
# holds the three images at their sizes and depths, and an independent decoder (ImageMagick)
# reads every image as its source's pixels, transparency included.
# Usage: icon-files.sh SOURCE_DIR
# shellcheck source=tests/install/assert.sh
source "$(dirname "$0")/assert.sh"
icons=$1/src/resources/icon

"$1/tools/icon/generate" "$work" >/dev/null
for file in peekstrip.ico peekstrip-16x16.png peekstrip-32x32.png WindowIcon.h; do
  cmp "$icons/$file" "$work/$file" || fail "$file is not what generate makes; run it and commit"
done

# The icon directory: count, then width, height, colours, reserved, planes, bits, size, offset.
# Each size is its BMP header, palette, colour bits and AND mask, rows padded to 32 bits.
u16() { od -An -tu2 -j "$1" -N 2 --endian=little "$icons/peekstrip.ico" | tr -d ' '; }
u32() { od -An -tu4 -j "$1" -N 4 --endian=little "$icons/peekstrip.ico" | tr -d ' '; }
u8() { od -An -tu1 -j "$1" -N 1 "$icons/peekstrip.ico" | tr -d ' '; }
directory="$(u16 0) $(u16 2) $(u16 4)"
for entry in 0 1 2; do
  at=$((6 + 16 * entry))
  directory+=$'\n'"$(u8 $at) $(u8 $((at + 1))) $(u8 $((at + 2))) $(u8 $((at + 3)))"
  directory+=" $(u16 $((at + 4))) $(u16 $((at + 6))) $(u32 $((at + 8))) $(u32 $((at + 12)))"
done
expect_same "icon directory" "0 1 3
32 32 2 0 1 1 304 54
32 32 16 0 1 4 744 358
16 16 16 0 1 4 296 1102" "$directory"
expect_same "icon file size" 1398 "$(stat -c %s "$icons/peekstrip.ico")"
# Each entry's BMP header: header size, width, twice the height (colours and mask), planes, bits.
headers=""
for offset in 54 358 1102; do
  headers+="$(u32 $offset) $(u32 $((offset + 4))) $(u32 $((offset + 8))) $(u16 $((offset + 12)))"
  headers+=" $(u16 $((offset + 14)))"$'\n'
done
expect_same "entry headers" "40 32 64 1 1
40 32 64 1 4
40 16 32 1 4" "${headers%$'\n'}"

# Image, then the source it must equal pixel for pixel.
while read -r image source; do
  compare -metric AE "$icons/$image" "$icons/$source" null: 2>"$work/differing" ||
    fail "$image differs from $source in $(cat "$work/differing") pixels"
done <<EOF_IMAGES
peekstrip.ico[0] peekstrip-32x32-2.xpm
peekstrip.ico[1] peekstrip-32x32-16.xpm
peekstrip.ico[2] peekstrip-16x16-16.xpm
peekstrip-32x32.png peekstrip-32x32-16.xpm
peekstrip-16x16.png peekstrip-16x16-16.xpm
EOF_IMAGES
echo "icon files: generated, laid out and decoded as their sources"
