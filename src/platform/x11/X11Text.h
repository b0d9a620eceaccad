#pragma once

#include <X11/Xft/Xft.h>

#include <array>
#include <cstdint>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/x11/X11Connection.h"
#include "toolkit/Driver.h"

namespace x11 {

// Text in the toolkit's default font, fontconfig's "sans-serif", anti-aliased, opened once per
// whole pixel size, drawn into a form's image in the pixels the server's own text drawing makes.
// Each glyph's coverage is drawn by the server once, white on black, and read back, all of a
// font's printable ASCII as it opens; a text is then put together here as the server does it:
// the glyphs' coverages added up, and the colour laid over the image through them with the
// server's rounding. So a tick that changes a label costs no round trip, and its texts are
// measured and composed from what is kept here, without asking Xft again.
class X11Text {
 public:
  explicit X11Text(const X11Connection& connection) : connection_(connection) {}
  ~X11Text();
  X11Text(const X11Text&) = delete;
  X11Text& operator=(const X11Text&) = delete;

  // How `text` (UTF-8) sits at `pixelSize`. Raises ToolkitFailure when fontconfig has no font to
  // give.
  toolkit::TextMetrics Measure(std::string_view text, double pixelSize);
  // Draws `text` with its pen starting at (x, baseline), touching no pixel outside `clip`.
  void Paint(toolkit::FormImage& image, const toolkit::PixelRect& clip, int x, int baseline,
             std::string_view text, double pixelSize, toolkit::Rgb colour);

 private:
  // A glyph's ink as the server draws it: its box relative to the pen on the baseline, its
  // coverage a word a pixel (one byte per colour channel, as subpixel text has three), and how
  // far it moves the pen.
  struct Glyph {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int advance = 0;
    std::vector<std::uint32_t> coverage;
  };

  // A font at one whole pixel size, its printable ASCII glyphs at hand by character.
  struct Font {
    static constexpr FcChar32 FirstPrintable = 0x20;  // the space
    static constexpr FcChar32 EndPrintable = 0x7F;    // past the tilde
    XftFont* xft = nullptr;
    std::array<const Glyph*, EndPrintable - FirstPrintable> printable{};
  };

  // At the nearest whole pixel size.
  Font& AtPixelSize(double exact);
  // The glyphs of `text` in the font, as far as it is valid UTF-8, which is as far as Xft draws
  // and measures; those not yet known are drawn by the server first, in one round trip. Valid
  // until the next call.
  const std::vector<const Glyph*>& GlyphsOf(Font& font, std::string_view text);
  // Draws the font's glyphs that are not yet known, in one round trip.
  void Load(XftFont& font, const std::vector<FT_UInt>& glyphs);

  // A colour laid over one pixel through every grey coverage: most of what a text covers is the
  // one background under it, and looking the blend up there is a fifth of working it out.
  struct Blend {
    std::uint32_t colour = 0;
    std::uint32_t pixel = 0xFF000000;  // none yet: no image pixel has a top byte
    std::array<std::uint32_t, 256> over{};
  };
  // The blend of `colour` over `pixel`, kept for the texts to come.
  const Blend& BlendOver(std::uint32_t colour, std::uint32_t pixel);

  const X11Connection& connection_;
  std::map<double, Font> opened_;
  std::map<std::pair<XftFont*, FT_UInt>, Glyph> glyphs_;  // nodes stay put: fonts point into it
  // Kept from one text to the next, so that painting one allocates nothing.
  std::vector<const Glyph*> run_;
  std::vector<FT_UInt> unknown_;
  std::vector<std::uint32_t> coverage_;
  // Two are kept, for a form's back colour and a button's face.
  std::array<Blend, 2> blends_;
  std::size_t lastBlend_ = 0;  // the one used last
};

}  // namespace x11
