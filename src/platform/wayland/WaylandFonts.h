#pragma once

#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "platform/wayland/FcftShim.h"
#include "toolkit/Driver.h"

namespace wayland {

// A line of text laid out in one font: its glyphs in order and the pen's advance over them.
struct GlyphRun {
  std::vector<ShimGlyph> glyphs;
  int advance = 0;
};

// The toolkit's default font: fontconfig's "sans-serif", anti-aliased, opened once per pixel
// size, as the X11 driver's text is; no kerning, as there. Text is rasterized at the image's own
// resolution, so a scaled output gets glyphs drawn at its size, not magnified ones.
class WaylandFonts {
 public:
  WaylandFonts();
  ~WaylandFonts();
  WaylandFonts(const WaylandFonts&) = delete;
  WaylandFonts& operator=(const WaylandFonts&) = delete;

  // How `text` (UTF-8) sits at `pixels` per em. Raises ToolkitFailure when fontconfig has no
  // font to give.
  toolkit::TextMetrics Measure(std::string_view text, double pixels);
  // Draws `text` with its pen starting at (x, baseline), blended over the image, touching no
  // pixel outside `clip`.
  void Paint(toolkit::FormImage& image, const toolkit::PixelRect& clip, int x, int baseline,
             std::string_view text, double pixels, toolkit::Rgb colour);

 private:
  // Raises ToolkitFailure when fontconfig has no font to give.
  fcft_font& AtPixelSize(double pixels);
  // A character the font cannot draw is left out.
  GlyphRun Layout(fcft_font& font, std::string_view text) const;

  std::map<double, fcft_font*> opened_;
};

// The code points of UTF-8 text; a malformed byte stands for U+FFFD.
std::vector<std::uint32_t> CodePoints(std::string_view text);

}  // namespace wayland
