#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "StripLayout.h"

namespace desktop {

// A right-aligned label's text as the program must show it on a 96-dpi screen of the layout's
// size: drawn by the Linux text engine, in this process's fonts and locale, at the size and
// baseline the toolkit gives it, on the strip's back colour and without a clip.
struct ExpectedText {
  std::vector<std::uint32_t> inBox;  // its box's pixels, 0x00RRGGBB, row by row
  bool whole = true;                 // no ink fell outside the box
};

ExpectedText DrawnAsExpected(const StripLayout& layout, int screenWidth, int screenHeight,
                             const std::string& label, const std::string& text);

}  // namespace desktop
