#pragma once

#include <string>
#include <vector>

#include "toolkit/Driver.h"
#include "toolkit/Layout.h"

namespace toolkit {

// What a control's text keeps to: the box its ink lies whole in, the size its points ask, how
// it stands across the box, and every text it may show.
struct TextRoom {
  PixelRect box;           // image pixels
  double askedPixels = 0;  // the em its points give at the screen's dots per inch and scale
  Alignment alignment = Alignment::Left;  // Center: centred by its ink
  std::vector<std::string> texts;
};

// Where a control's text is drawn at a fit, in image pixels.
struct TextPlace {
  double pixelSize = 0;  // 0: nothing fitted yet, nothing drawn
  int baseline = 0;
  // The pen's start for a left-aligned or centred text; where a right-aligned text's advance
  // ends.
  int anchor = 0;
  Alignment alignment = Alignment::Left;

  // Where the pen starts for a text `advance` pixels wide.
  int PenX(int advance) const { return alignment == Alignment::Right ? anchor - advance : anchor; }
  friend bool operator==(const TextPlace&, const TextPlace&) = default;
};

// The one text size of the controls whose points ask the same size, and where each of their
// texts stands, for `rooms` (one place a room, in their order).
//
// The size is the largest, up to the asked one, at which every text each of those controls
// may show lies whole in its box, in height and in width. The measure is the ink as the text
// driver draws it, not the font's declared line: that keeps room for stacked accents and a line
// gap that no text here uses (Noto Sans declares 1.36 em where "15 Aug 2026" inks 0.96), and
// would draw every locale's text smaller than the layout asks. A digit in a text stands for any
// digit, since the readouts change. The controls share one size so the strip keeps one look; a
// locale with taller marks or longer months draws all of them a little smaller.
//
// Placement: the union of a control's texts' ink stands centred from top to bottom in its box,
// an odd row below, so every text of a label shares one baseline and nothing moves from one
// second or month to the next; labels on one row (the same top and height) share one baseline,
// so a caption and its readout line up. Across, a label keeps its alignment by advance, moved in
// only as far as keeps every text's ink inside its box; a button's caption is centred by its ink.
//
// Ink is measured once at a large size, where whole pixels lose little, to find the size, then
// checked at that size as drawn; the toolkit asks again only when a box, a size or the texts
// change, never per paint.
std::vector<TextPlace> FitText(const std::vector<TextRoom>& rooms, TextDriver& text);

}  // namespace toolkit
