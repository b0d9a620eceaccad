#!/usr/bin/env bash
# The demo that ./run gives where there is no display: every picture it announces exists, has
# the size it is cut to and shows the strip shown where it should be, and hidden down to its
# sliver where it should be. Usage: demo.sh DEMO_SCRIPT BINARY
# shellcheck source=tests/install/assert.sh
source "$(dirname "$0")/../install/assert.sh"
demo=$1
binary=$2

env -u DISPLAY -u WAYLAND_DISPLAY "$demo" "$binary" "$work/out" >"$work/log" \
  || fail "the demo ended with status $?: $(cat "$work/log")"
announced=$(sed -n 's|^saved '"$work"'/out/||p' "$work/log")
expect_same "pictures announced" "strip-shown.png
strip-hide-frames.png
strip-hidden.png
strip-shown-again.png
strip-hide-show.gif" "$announced"

# The strip's face, as the toolkit's palette has it, and how many face pixels a fully shown strip
# has below its top three rows (about 12,000 at 96 dots per inch).
face='#FFE0C0'
full=10000

# face_below_sliver IMAGE TOP: the face pixels of the 420 x 61 area three rows below TOP, where
# only a strip that is not hidden can be.
face_below_sliver() {
  convert "$1" -crop "420x61+0+$(($2 + 3))" +repage -fuzz 3% -fill black +opaque "$face" \
    -fill white -opaque "$face" -format '%[fx:round(mean*w*h)]' info:
}
# face_in_sliver IMAGE: the face pixels in the top three rows.
face_in_sliver() {
  convert "$1" -crop 420x3+0+0 +repage -fuzz 3% -fill black +opaque "$face" \
    -fill white -opaque "$face" -format '%[fx:round(mean*w*h)]' info:
}
expect_shown() {
  local below
  below=$(face_below_sliver "$1" "${2:-0}")
  ((below >= full)) || fail "$3 shows $below face pixels below the sliver, not the whole strip"
}

for name in strip-shown strip-hidden strip-shown-again; do
  expect_same "size of $name.png" "420x64" "$(identify -format '%wx%h' "$work/out/$name.png")"
done
expect_shown "$work/out/strip-shown.png" 0 "strip-shown.png"
expect_shown "$work/out/strip-shown-again.png" 0 "strip-shown-again.png"
expect_same "face pixels below the sliver of strip-hidden.png" 0 \
  "$(face_below_sliver "$work/out/strip-hidden.png" 0)"
sliver=$(face_in_sliver "$work/out/strip-hidden.png")
((sliver >= 300)) || fail "strip-hidden.png shows $sliver face pixels in its sliver"

# The hide frames: 19 tiles of one height, the first one the shown strip, the last one not.
frames="$work/out/strip-hide-frames.png"
read -r width height <<<"$(identify -format '%w %h' "$frames")"
expect_same "width of strip-hide-frames.png" 420 "$width"
expect_same "tiles of strip-hide-frames.png" 0 "$((height % 19))"
tile=$((height / 19))
((tile > 68)) || fail "strip-hide-frames.png has tiles of $tile rows, no room for labels"
expect_shown "$frames" 2 "the first hide frame"
last=$(face_below_sliver "$frames" $((18 * tile + 2)))
((last < full)) || fail "the last hide frame still shows the whole strip ($last face pixels)"

# The animation: the hide and the show on the 60 ms beat, a second's rest at each end.
gif="$work/out/strip-hide-show.gif"
convert "$gif" -coalesce "$work/frame-%02d.png"
expect_same "frames of the animation" 38 "$(find "$work" -name 'frame-*.png' | wc -l)"
expect_same "frame delays of the animation (1/100 s)" \
  "$(printf '6 %.0s' {1..18})100 $(printf '6 %.0s' {1..18})100" "$(identify -format '%T ' "$gif" | sed 's/ $//')"
expect_same "size of the animation's frames" "420x64" "$(identify -format '%wx%h' "$work/frame-00.png")"
expect_shown "$work/frame-00.png" 0 "the animation's first frame"
middle=$(face_below_sliver "$work/frame-18.png" 0)
((middle < full)) || fail "the animation's hidden frame still shows the whole strip ($middle)"
expect_shown "$work/frame-37.png" 0 "the animation's last frame"
bytes=$(stat -c %s "$gif")
((bytes <= 300 * 1024)) || fail "the animation takes $bytes bytes"
echo "the demo's pictures show the strip as expected"
