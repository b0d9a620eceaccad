#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "StripLayout.h"

namespace desktop {

// A right-aligned label's text as the program must show it on a 96-dpi screen of the layout's
// size: drawn by plain Pango and cairo, in this process's fonts and locale, at the size and
// baseline the toolkit gives it, on the strip's back colour and without a clip.
struct ExpectedText {
  std::vector<std::uint32_t> inBox;  // its box's pixels, 0x00RRGGBB, row by row
  bool whole = true;                 // no ink fell outside the box
};

ExpectedText DrawnAsExpected(const StripLayout& layout, int screenWidth, int screenHeight,
                             const std::string& label, const std::string& text);

// Whether `shown`, the pixels of the time's box on a 1024 x 768 screen at 96 dpi, is one of the
// ten seconds from `first` ("09:08:00") on, each drawn as expected and whole.
bool ShowsATimeFrom(const StripLayout& layout, const std::vector<std::uint32_t>& shown,
                    const std::string& first);

// A locale whose texts were once cut or garbled, with the clock the program is started at and
// what it must then show.
struct ScriptCase {
  const char* name;
  const char* locale;
  const char* font;
  const char* clock;  // as libfaketime reads it: the program starts at this time
  const char* date;
  const char* time;  // the first second; the strip may show any of the next few
};

inline void PrintTo(const ScriptCase& c, std::ostream* out) {
  *out << c.name;
}

}  // namespace desktop
