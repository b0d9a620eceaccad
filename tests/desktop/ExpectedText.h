#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "StripLayout.h"

namespace desktop {

// A label's text as the program must show it on a 96-dpi screen of the layout's size in
// `locale`: drawn by plain Pango and cairo in this process's fonts, where the toolkit's font fit
// puts it for that locale's texts, on the strip's back colour and without a clip.
struct ExpectedText {
  std::vector<std::uint32_t> inBox;  // its box's pixels, 0x00RRGGBB, row by row
  bool whole = true;                 // no ink fell outside the box
};

ExpectedText DrawnAsExpected(const std::string& locale, const StripLayout& layout,
                             const std::string& label, const std::string& text);

// Whether `shown`, the pixels of the time's box in the layout, is one of the ten seconds from
// `first` ("09:08:00") on, each drawn as expected in `locale` and whole.
bool ShowsATimeFrom(const std::string& locale, const StripLayout& layout,
                    const std::vector<std::uint32_t>& shown, const std::string& first);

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
