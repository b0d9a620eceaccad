#pragma once

#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "platform/wayland/FcftShim.h"

namespace wayland {

// A line of text laid out in one font: its glyphs in order and the pen's advance over them.
struct GlyphRun {
  std::vector<ShimGlyph> glyphs;
  int advance = 0;
};

// The toolkit's default font: fontconfig's "sans-serif", anti-aliased, opened once per pixel
// size, as the X11 backend's text is; no kerning, as there.
class WaylandFonts {
 public:
  WaylandFonts();
  ~WaylandFonts();
  WaylandFonts(const WaylandFonts&) = delete;
  WaylandFonts& operator=(const WaylandFonts&) = delete;

  // Raises ToolkitFailure when fontconfig has no font to give.
  fcft_font& AtPixelSize(double pixels);
  // `text` is UTF-8; a character the font cannot draw is left out.
  GlyphRun Layout(fcft_font& font, std::string_view text) const;

 private:
  std::map<double, fcft_font*> opened_;
};

// The code points of UTF-8 text; a malformed byte stands for U+FFFD.
std::vector<std::uint32_t> CodePoints(std::string_view text);

}  // namespace wayland
