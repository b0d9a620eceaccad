#pragma once

#include <string_view>

#include "platform/pango/TextRendering.h"
#include "toolkit/Driver.h"

struct _PangoContext;
struct _PangoFontMap;
struct _PangoLayout;

namespace oracle {

// Text as Pango and cairo draw it with nothing kept and nothing composed by hand, to hold the
// Linux text engine to: each text laid out afresh in a font map of its own, on the engine's
// font options, language and left-to-right line, and drawn by cairo straight into the image.
class CairoText final : public toolkit::TextDriver {
 public:
  explicit CairoText(const pango::TextRendering& rendering = {});
  ~CairoText();
  CairoText(const CairoText&) = delete;
  CairoText& operator=(const CairoText&) = delete;

  // The logical width, and the default font's ascent and descent rounded up.
  toolkit::TextMetrics MeasureText(std::string_view text, double pixelSize) override;
  // The box of every pixel the text, drawn alone, covers at all, in any channel.
  toolkit::PixelRect MeasureInk(std::string_view text, double pixelSize) override;
  void PaintText(toolkit::FormImage& image, const toolkit::PixelRect& clip, int x, int baseline,
                 std::string_view text, double pixelSize, toolkit::Rgb colour) override;

 private:
  _PangoLayout* LaidOut(std::string_view text, double pixelSize);

  _PangoFontMap* fontMap_;
  _PangoContext* context_;
};

}  // namespace oracle
