/*
 * Measures and paints text through one memory DC, which keeps its selected font and canvas from
 * call to call. Painting copies pixels from the image to the canvas, has GDI draw there, and
 * copies them back. Fonts are cached by whole pixel height and the canvas only grows, so repeated
 * calls seldom create GDI objects.
 */
#include "platform/win32/GuiFont.h"

#include <algorithm>
#include <cstring>

#include "platform/win32/ImageBitmap.h"
#include "platform/win32/Utf16.h"
#include "toolkit/kit/Error.h"
#include "toolkit/kit/Numbers.h"

namespace win32 {
using toolkit::ErrorKind;
using toolkit::ToolkitError;

HFONT CreateGuiFont(int pixelHeight) {
  LOGFONTW font{};
  GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
  font.lfHeight = -pixelHeight;
  // Zero lets GDI pick the width that goes with the new height.
  font.lfWidth = 0;
  HFONT made = CreateFontIndirectW(&font);
  if (made == nullptr) throw ToolkitError(ErrorKind::ToolkitFailure, "no GUI font");
  return made;
}

GuiText::GuiText() : dc_(CreateCompatibleDC(nullptr)) {
  if (dc_ == nullptr) throw ToolkitError(ErrorKind::ToolkitFailure, "no drawing context for text");
  originalFont_ = GetCurrentObject(dc_, OBJ_FONT);
  originalBitmap_ = GetCurrentObject(dc_, OBJ_BITMAP);
  SetBkMode(dc_, TRANSPARENT);
  // With baseline alignment, the y given to ExtTextOutW is the text's baseline, not the top of its
  // cell.
  SetTextAlign(dc_, TA_LEFT | TA_BASELINE | TA_NOUPDATECP);
}

GuiText::~GuiText() {
  // The DC's first font and bitmap go back in, since GDI objects must not be deleted while
  // selected.
  SelectObject(dc_, originalFont_);
  SelectObject(dc_, originalBitmap_);
  if (canvas_ != nullptr) DeleteObject(canvas_);
  for (const auto& [height, font] : fonts_) DeleteObject(font);
  DeleteDC(dc_);
}

void GuiText::Select(double pixelSize) {
  // Sizes that round alike share a font: 12.7 and 13.2 both use the one of height 13.
  const int height = toolkit::RoundToInt32(pixelSize);
  auto found = fonts_.find(height);
  if (found == fonts_.end()) found = fonts_.emplace(height, CreateGuiFont(height)).first;
  SelectObject(dc_, found->second);
}

toolkit::TextMetrics GuiText::Measure(std::string_view text, double pixelSize) {
  Select(pixelSize);
  const std::wstring wide = ToUtf16(text);
  SIZE extent{};
  TEXTMETRICW font{};
  if (!GetTextExtentPoint32W(dc_, wide.c_str(), static_cast<int>(wide.size()), &extent) ||
      !GetTextMetricsW(dc_, &font)) {
    throw ToolkitError(ErrorKind::ToolkitFailure, "cannot measure text");
  }
  // Ascent and descent are the font's, whatever the text; only the width depends on it.
  return {static_cast<int>(extent.cx), static_cast<int>(font.tmAscent),
          static_cast<int>(font.tmDescent)};
}

std::uint32_t* GuiText::Canvas(int width, int height) {
  // Neither side ever shrinks: after 100 by 20, a request for 50 by 30 makes 100 by 30. Rows are
  // therefore `canvasWidth_` pixels apart, not the width asked for.
  if (width <= canvasWidth_ && height <= canvasHeight_) return canvasBits_;
  const int newWidth = std::max(width, canvasWidth_);
  const int newHeight = std::max(height, canvasHeight_);
  std::uint32_t* bits = nullptr;
  // Made before any member changes: if this throws, the old canvas is still selected and usable.
  HBITMAP made = CreateImageBitmap(newWidth, newHeight, &bits);
  SelectObject(dc_, made);
  if (canvas_ != nullptr) DeleteObject(canvas_);
  canvas_ = made;
  canvasBits_ = bits;
  canvasWidth_ = newWidth;
  canvasHeight_ = newHeight;
  return canvasBits_;
}

void GuiText::Paint(toolkit::FormImage& image, const toolkit::PixelRect& clip, int x, int baseline,
                    std::string_view text, double pixelSize, toolkit::Rgb colour) {
  // Row pointers are not checked further down, so the area must lie within the image.
  const toolkit::PixelRect area = Intersect(clip, image.Bounds());
  if (area.Empty() || text.empty()) return;
  std::uint32_t* canvas = Canvas(area.width, area.height);
  const auto rowBytes = static_cast<std::size_t>(area.width) * sizeof(std::uint32_t);
  GdiFlush();  // GDI may still be writing to the canvas's bits
  for (int y = 0; y < area.height; ++y) {
    std::memcpy(canvas + static_cast<std::size_t>(y) * canvasWidth_, image.Row(area.y + y) + area.x,
                rowBytes);
  }
  Select(pixelSize);
  SetTextColor(dc_, RGB(colour.red, colour.green, colour.blue));
  const std::wstring wide = ToUtf16(text);
  const RECT bounds{0, 0, area.width, area.height};
  // The canvas's origin stands for the area's corner: text at x 45 in an area starting at 40 is
  // drawn at 5. The clip keeps it inside the area when the canvas is larger.
  ExtTextOutW(dc_, x - area.x, baseline - area.y, ETO_CLIPPED, &bounds, wide.c_str(),
              static_cast<UINT>(wide.size()), nullptr);
  // GDI batches its drawing, so the text may not be in the bits until this returns.
  GdiFlush();
  for (int y = 0; y < area.height; ++y) {
    const std::uint32_t* from = canvas + static_cast<std::size_t>(y) * canvasWidth_;
    std::uint32_t* to = image.Row(area.y + y) + area.x;
    // GDI leaves its own mark in the byte the image keeps clear.
    for (int i = 0; i < area.width; ++i) to[i] = from[i] & 0x00FFFFFFu;
  }
}

}  // namespace win32
