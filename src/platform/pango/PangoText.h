#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/Driver.h"

// Pango's types, named here so that a driver's header pulls in none of Pango's headers.
struct _PangoContext;
struct _PangoFontDescription;
struct _PangoFontMap;
struct _PangoLayout;
struct _PangoLayoutLine;
struct _cairo_scaled_font;

// Xlib's None is a macro; the X11 driver includes this after it.
#pragma push_macro("None")
#undef None

namespace pango {

// How the desktop wants text rasterized (X11: Xft.antialias, Xft.rgba, Xft.hinting, Xft.hintstyle).
struct TextRendering {
  bool antialias = true;
  enum class Subpixel { None, Rgb, Bgr, Vrgb, Vbgr } subpixel = Subpixel::None;
  enum class Hinting { None, Slight, Medium, Full } hinting = Hinting::Slight;
  friend bool operator==(const TextRendering&, const TextRendering&) = default;
};

// The X11 and Wayland drivers' text: fontconfig's "sans-serif" laid out by Pango, so it is
// shaped, each right-to-left run is in its own order on a left-to-right line, and a character
// the font lacks comes from one that has it. It is drawn by cairo straight into the form's image.
// Laid-out texts are kept, so a label painted again, or measured and then painted, is laid out
// once.
class PangoText final : public toolkit::TextDriver {
 public:
  explicit PangoText(const TextRendering& rendering = {});
  ~PangoText();
  PangoText(const PangoText&) = delete;
  PangoText& operator=(const PangoText&) = delete;

  // advance: the line's logical width in whole pixels; ascent/descent: the default font's line
  // at that size (fontconfig "sans-serif"), in whole pixels as drawn (hinted metrics, rounded
  // up), the same for every text including "": not the text's own ink or a fallback font's
  // metrics. Raises toolkit::ToolkitError(ToolkitFailure) when no font can be opened.
  toolkit::TextMetrics MeasureText(std::string_view text, double pixelSize) override;
  // The ink box of the text's layout, its outlines' pixels widened by antialiasing's spread.
  toolkit::PixelRect MeasureInk(std::string_view text, double pixelSize) override;
  // Draws UTF-8 `text` with its pen starting at (x, baseline) (baseline of the line at
  // `baseline`), blended over the image, touching no pixel outside `clip`.
  void PaintText(toolkit::FormImage& image, const toolkit::PixelRect& clip, int x, int baseline,
                 std::string_view text, double pixelSize, toolkit::Rgb colour) override;

  // How many texts have been laid out so far: one a text and size not among those kept.
  std::size_t LayoutsMade() const { return layoutsMade_; }

 private:
  // The default font at one size: its description, which every layout at that size is given,
  // and its line.
  struct Size {
    _PangoFontDescription* font = nullptr;
    int ascent = 0;
    int descent = 0;
    std::uint64_t used = 0;
    // The readouts' characters ("-", the digits, ":" and "."), where the font sets them as one
    // plain run at whole-pixel advances, each glyph at its own advance whatever stands beside
    // it: a text of them alone is then put together from their coverage, kept here, with no
    // layout and no cairo, and comes out as cairo draws it. None where the font kerns them or
    // another font draws them.
    struct Figure {
      int advance = 0;  // pixels
      // The glyph's grey coverage, a byte a pixel as cairo draws it, and where it stands
      // relative to the pen on the baseline.
      toolkit::PixelRect box;
      std::vector<std::uint8_t> coverage;
    };
    std::array<Figure, 13> figures{};
    bool plainFigures = false;
  };
  // A text laid out at one size, its advance, the box its ink may touch relative to the pen on
  // the baseline, and when it was last asked for.
  struct Laid {
    std::string text;
    double pixelSize = 0;
    _PangoLayout* layout = nullptr;
    int advance = 0;
    toolkit::PixelRect ink;
    // Its grey coverage over `ink`, a byte a pixel, where it is drawn as one run: painting it
    // again lays the colour over through this, as cairo would, without cairo.
    std::vector<std::uint8_t> coverage;
    std::uint64_t used = 0;
  };

  // How far the tallest and deepest marks of the strip's scripts reach above and below the
  // baseline, in ems, whichever fonts draw them.
  struct MarkExtent {
    double ascent = 0;
    double descent = 0;
  };
  const MarkExtent& Marks();
  // Raises ToolkitFailure when no font opens at that size.
  const Size& AtSize(double pixelSize);
  // Takes the figures of `size` from a layout of every pair of them.
  void LearnFigures(Size& size);
  // A glyph's coverage as cairo draws it.
  static void LearnCoverage(_cairo_scaled_font* font, unsigned glyph, Size::Figure& figure);
  // The grey coverage of a line of one run drawn over `box` (relative to the pen on the
  // baseline); none for other lines and for subpixel text.
  std::vector<std::uint8_t> Coverage(_PangoLayoutLine* line, const toolkit::PixelRect& box) const;
  // Lays `colour` over `touched` of the image through the coverage `mask` of `maskBox`, which
  // holds `touched`.
  void LayOver(toolkit::FormImage& image, const toolkit::PixelRect& touched,
               const toolkit::PixelRect& maskBox, const std::uint8_t* mask, toolkit::Rgb colour);
  // Draws a text of figures alone from their coverage; whether it could.
  bool PaintFigures(const Size& size, toolkit::FormImage& image, const toolkit::PixelRect& inside,
                    int x, int baseline, std::string_view text, toolkit::Rgb colour);
  static void Release(const Size& size);
  // The text's layout, from those kept or made now, the oldest kept making way.
  const Laid& LaidOut(std::string_view text, double pixelSize);

  _PangoFontMap* fontMap_ = nullptr;
  _PangoContext* context_ = nullptr;
  bool subpixel_;
  std::optional<MarkExtent> marks_;
  std::map<double, Size> sizes_;
  // A strip's few labels, each with the texts it showed lately: a pointer going back and forth
  // finds its coordinates here. Few enough that looking through them all costs less than a hash.
  std::vector<Laid> laid_;
  // A colour laid over one pixel through every coverage. Nearly all a text covers is the one
  // colour under it, the form's back colour or a button's face, so two are kept; a pixel of
  // another colour is worked out on its own.
  struct Blend {
    std::uint32_t colour = 0;
    std::uint32_t pixel = 0xFF000000;  // none yet: no image pixel has a top byte
    std::array<std::uint32_t, 256> over{};
  };
  const std::array<std::uint32_t, 256>& BlendOver(std::uint32_t colour, std::uint32_t pixel);
  std::array<Blend, 2> blends_;
  std::size_t lastBlend_ = 0;
  std::vector<std::uint8_t> mask_;  // the coverage of the figures being painted
  std::uint64_t uses_ = 0;
  std::size_t layoutsMade_ = 0;
};

}  // namespace pango

#pragma pop_macro("None")
