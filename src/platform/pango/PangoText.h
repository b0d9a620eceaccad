#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/pango/PangoCache.h"
#include "platform/pango/TextRendering.h"
#include "toolkit/Driver.h"

// Pango's types, named here so that a driver's header pulls in none of Pango's headers.
struct _PangoContext;
struct _PangoFontMap;
struct _PangoLayoutLine;

// Xlib's None is a macro; the X11 driver includes this after it.
#pragma push_macro("None")
#undef None

namespace pango {

// The X11 and Wayland drivers' text: fontconfig's "sans-serif" laid out by Pango, so it is
// shaped, each right-to-left run is in its own order on a left-to-right line, and a character
// the font lacks comes from one that has it. It is drawn by cairo straight into the form's image,
// and laid over by pixman where its coverage is kept.
class PangoText final : public toolkit::TextDriver {
 public:
  explicit PangoText(const TextRendering& rendering = {});
  ~PangoText();
  PangoText(const PangoText&) = delete;
  PangoText& operator=(const PangoText&) = delete;

  // advance: the line's logical width in whole pixels; ascent/descent: the default font's own
  // (fontconfig "sans-serif") at that size, in whole pixels as drawn (hinted metrics, rounded
  // up), the same for every text including "". Raises toolkit::ToolkitError(ToolkitFailure)
  // when no font can be opened.
  toolkit::TextMetrics MeasureText(std::string_view text, double pixelSize) override;
  // The pixels whose coverage is above zero as PaintText draws the text, each glyph as cairo
  // draws it, whichever font that is.
  toolkit::PixelRect MeasureInk(std::string_view text, double pixelSize) override;
  // Draws UTF-8 `text` with its pen starting at (x, baseline) (baseline of the line at
  // `baseline`), blended over the image, touching no pixel outside `clip`.
  void PaintText(toolkit::FormImage& image, const toolkit::PixelRect& clip, int x, int baseline,
                 std::string_view text, double pixelSize, toolkit::Rgb colour) override;

  // How many texts have been laid out so far: one a text and size not among those kept.
  std::size_t LayoutsMade() const { return layoutsMade_; }

 private:
  // Raises ToolkitFailure when no font opens at that size.
  Size& AtSize(double pixelSize);
  // The text's layout, from those kept or made now.
  Laid& LaidOut(std::string_view text, double pixelSize);
  // Takes the figures of `size` from a layout of every pair of them.
  void LearnFigures(Size& size);
  // The pixels a line inks, glyph by glyph.
  toolkit::PixelRect LineInk(Size& size, _PangoLayoutLine* line);
  // Draws a text of figures alone from their coverage; whether it could.
  bool PaintFigures(const Size& size, toolkit::FormImage& image, const toolkit::PixelRect& inside,
                    int x, int baseline, std::string_view text, toolkit::Rgb colour);

  _PangoFontMap* fontMap_ = nullptr;
  _PangoContext* context_ = nullptr;
  // A fit tries a dozen or so sizes; the sizes of a few fits stay at hand.
  Recent<Size> sizes_{64};
  // The strip's labels and button each keep their last few texts; a pointer moving over the
  // screen brings a new coordinate text per label and tick, which makes way for the oldest.
  Recent<Laid> laid_{48};
  // Lays `colour` over `touched` of the image through `mask`, whose top-left pixel stands at
  // (maskX, maskY) of the image, as cairo composites a text's glyphs.
  void LayOver(toolkit::FormImage& image, const toolkit::PixelRect& touched, pixman_image* mask,
               int maskX, int maskY, toolkit::Rgb colour);

  // Pixman's views of what a paint lays over, kept from one to the next while they hold: the
  // form's image, the colour, and the figures' coverage put together (as large as any so far).
  pixman_image* target_ = nullptr;
  const std::uint32_t* targetPixels_ = nullptr;
  int targetWidth_ = 0;
  int targetHeight_ = 0;
  pixman_image* solid_ = nullptr;
  toolkit::Rgb solidColour_{};
  Coverage mask_;
  std::size_t layoutsMade_ = 0;
};

}  // namespace pango

#pragma pop_macro("None")
