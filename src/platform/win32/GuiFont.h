#pragma once

#include <map>
#include <string_view>

#include "platform/win32/Windows.h"
#include "toolkit/Driver.h"

namespace win32 {

// The system's default GUI font face at a given pixel height (the character height, without
// internal leading, as a negative LOGFONT height asks for). Raises ToolkitFailure when the
// system cannot make it.
HFONT CreateGuiFont(int pixelHeight);

// Text in the GUI font, measured and drawn by GDI into a form's image. The fonts in use are made
// once and kept until it goes.
class GuiText {
 public:
  GuiText();
  ~GuiText();
  GuiText(const GuiText&) = delete;
  GuiText& operator=(const GuiText&) = delete;

  toolkit::TextMetrics Measure(std::string_view text, double pixelSize);
  // GDI draws straight onto a copy of the clipped pixels, so its smoothing blends with what is
  // there, as it would on a window.
  void Paint(toolkit::FormImage& image, const toolkit::PixelRect& clip, int x, int baseline,
             std::string_view text, double pixelSize, toolkit::Rgb colour);

 private:
  // Selects the font of `pixelSize` into the drawing context.
  void Select(double pixelSize);
  // A canvas of at least `width` by `height`, selected into the drawing context.
  std::uint32_t* Canvas(int width, int height);

  HDC dc_;
  HGDIOBJ originalFont_;
  HGDIOBJ originalBitmap_;
  std::map<int, HFONT> fonts_;  // by pixel height
  HBITMAP canvas_ = nullptr;
  std::uint32_t* canvasBits_ = nullptr;
  int canvasWidth_ = 0;
  int canvasHeight_ = 0;
};

}  // namespace win32
