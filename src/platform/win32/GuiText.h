#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/win32/Windows.h"
// After windows.h, which it needs.
#include <usp10.h>

#include "toolkit/Driver.h"

namespace win32 {

// The whole pixel height GDI makes the GUI font at for a size the toolkit gives in 64ths of a
// pixel: the nearest, half to even, and at least one. Measuring and drawing both take it, so the
// ink the toolkit fits to a box is the ink that is drawn.
int GuiFontPixels(double pixelSize);

// The system's default GUI font face at a given pixel height (the character height, without
// internal leading, as a negative LOGFONT height asks for). Raises ToolkitFailure when the
// system cannot make it.
HFONT CreateGuiFont(int pixelHeight);

// Text in the GUI font, shaped by Uniscribe: each script run in its own order within a left to
// right line, glyphs the GUI font lacks taken from a linked or fallback font on the GUI font's
// baseline; measured and drawn by GDI into a form's image. The fonts in use are made once and
// kept until it goes.
class GuiText final : public toolkit::TextDriver {
 public:
  GuiText();
  ~GuiText();
  GuiText(const GuiText&) = delete;
  GuiText& operator=(const GuiText&) = delete;

  // The advance of the shaped text, and the GUI font's own ascent and descent at that size.
  toolkit::TextMetrics MeasureText(std::string_view text, double pixelSize) override;
  // Drawn in black on white with room all round, the pixels GDI changed.
  toolkit::PixelRect MeasureInk(std::string_view text, double pixelSize) override;
  // GDI draws straight onto a copy of the clipped pixels, so its smoothing blends with what is
  // there, as it would on a window.
  void PaintText(toolkit::FormImage& image, const toolkit::PixelRect& clip, int x, int baseline,
                 std::string_view text, double pixelSize, toolkit::Rgb colour) override;

 private:
  // A GUI font at one pixel height, with its line.
  struct Font {
    HFONT font;
    int ascent;
    int descent;
  };
  // The text shaped once: a painter measures a caption just before it draws it.
  struct Shaped {
    std::string text;
    int height = 0;
    SCRIPT_STRING_ANALYSIS analysis = nullptr;
    int advance = 0;
  };

  // Selects the font of `pixelSize` into the drawing context.
  const Font& Select(double pixelSize);
  // `text` shaped in the font selected for `pixelSize`.
  const Shaped& Shape(std::string_view text, double pixelSize);
  void Forget();
  // A canvas of at least `width` by `height`, selected into the drawing context.
  std::uint32_t* Canvas(int width, int height);
  void ReleaseCanvas();
  // Draws `line` onto the canvas's first `width` by `height` pixels, its pen at (x, baseline),
  // and waits until GDI has.
  void Draw(const Shaped& line, int x, int baseline, int width, int height, COLORREF colour);
  // Makes the whole canvas white again, filling only what was drawn on since it last was.
  void Whiten();
  // The pixels of the canvas's first `width` by `height`, white before it was drawn on, that
  // are no longer white.
  toolkit::PixelRect Marked(int width, int height) const;

  static constexpr std::uint32_t White = 0xFFFFFFFFu;

  HDC dc_;
  HGDIOBJ originalFont_;
  HGDIOBJ originalBitmap_;
  std::map<int, Font> fonts_;  // by pixel height
  Shaped last_;
  HBITMAP canvas_ = nullptr;
  std::uint32_t* canvasBits_ = nullptr;
  int canvasWidth_ = 0;
  int canvasHeight_ = 0;
  toolkit::PixelRect stained_;  // the canvas's pixels that may not be white
};

}  // namespace win32
