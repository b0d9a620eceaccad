#include "platform/win32/GuiText.h"

#include <algorithm>
#include <cstring>

#include "platform/win32/ImageBitmap.h"
#include "platform/win32/Utf16.h"
#include "toolkit/kit/Error.h"
#include "toolkit/kit/Numbers.h"

namespace win32 {
using toolkit::ErrorKind;
using toolkit::ToolkitError;

int GuiFontPixels(double pixelSize) {
  // A LOGFONT height of 0 asks for the font's default size, not the smallest.
  return std::max(1, toolkit::RoundToInt32(pixelSize));
}

HFONT CreateGuiFont(int pixelHeight) {
  LOGFONTW font{};
  GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
  font.lfHeight = -pixelHeight;
  font.lfWidth = 0;
  HFONT made = CreateFontIndirectW(&font);
  if (made == nullptr) throw ToolkitError(ErrorKind::ToolkitFailure, "no GUI font");
  return made;
}

namespace {

// Whether a text has a character of the East Asian scripts, which font linking serves: Hangul
// Jamo, the CJK blocks from the radicals to Yi, Hangul syllables (and, past them, the surrogates
// of the supplementary ideographs), compatibility ideographs and forms, and the full and half
// width forms.
bool HasEastAsian(std::wstring_view text) {
  return std::any_of(text.begin(), text.end(), [](wchar_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0xA4CF) ||
           (c >= 0xA960 && c <= 0xA97F) || (c >= 0xAC00 && c <= 0xDFFF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFFEF);
  });
}

}  // namespace

GuiText::GuiText() : dc_(CreateCompatibleDC(nullptr)) {
  if (dc_ == nullptr) throw ToolkitError(ErrorKind::ToolkitFailure, "no drawing context for text");
  originalFont_ = GetCurrentObject(dc_, OBJ_FONT);
  originalBitmap_ = GetCurrentObject(dc_, OBJ_BITMAP);
  SetBkMode(dc_, TRANSPARENT);
  // Uniscribe draws each run, a fallback font's too, with its baseline at the point given.
  SetTextAlign(dc_, TA_LEFT | TA_BASELINE | TA_NOUPDATECP);
}

GuiText::~GuiText() {
  Forget();
  SelectObject(dc_, originalFont_);
  if (canvas_ != nullptr) ReleaseCanvas();
  for (const auto& [height, font] : fonts_) DeleteObject(font.font);
  DeleteDC(dc_);
}

const GuiText::Font& GuiText::Select(double pixelSize) {
  const int height = GuiFontPixels(pixelSize);
  auto found = fonts_.find(height);
  if (found == fonts_.end()) {
    HFONT font = CreateGuiFont(height);
    SelectObject(dc_, font);
    TEXTMETRICW metrics{};
    if (!GetTextMetricsW(dc_, &metrics)) {
      DeleteObject(font);
      throw ToolkitError(ErrorKind::ToolkitFailure, "cannot measure the GUI font");
    }
    found = fonts_
                .emplace(height, Font{font, static_cast<int>(metrics.tmAscent),
                                      static_cast<int>(metrics.tmDescent)})
                .first;
  }
  SelectObject(dc_, found->second.font);
  return found->second;
}

void GuiText::Forget() {
  if (last_.analysis != nullptr) ScriptStringFree(&last_.analysis);
  last_ = {};
}

const GuiText::Shaped& GuiText::Shape(std::string_view text, double pixelSize) {
  Select(pixelSize);
  const int height = GuiFontPixels(pixelSize);
  if (last_.analysis != nullptr && last_.height == height && last_.text == text) return last_;
  Forget();
  const std::wstring wide = ToUtf16(text);
  const int length = static_cast<int>(wide.size());
  // No SSA_RTL and no state: the line reads left to right, and the bidirectional algorithm
  // puts each right-to-left run in its own order within it. SSA_FALLBACK takes the glyphs the
  // GUI font lacks from the font the system names for that script, SSA_LINK East Asian ones from
  // the fonts linked to it. Linking is asked for only where it can act: Wine's, with a Thai GUI
  // font, faults on a hyphen-minus, which the coordinates write.
  const DWORD flags = SSA_GLYPHS | SSA_FALLBACK | (HasEastAsian(wide) ? SSA_LINK : 0);
  SCRIPT_STRING_ANALYSIS analysis = nullptr;
  const HRESULT shaped =
      ScriptStringAnalyse(dc_, wide.c_str(), length, length * 3 / 2 + 16, -1, flags, 0, nullptr,
                          nullptr, nullptr, nullptr, nullptr, &analysis);
  if (FAILED(shaped)) throw ToolkitError(ErrorKind::ToolkitFailure, "cannot shape text");
  const SIZE* size = ScriptString_pSize(analysis);
  last_ = {std::string(text), height, analysis, size != nullptr ? static_cast<int>(size->cx) : 0};
  return last_;
}

toolkit::TextMetrics GuiText::MeasureText(std::string_view text, double pixelSize) {
  // The line is the GUI font's, whatever fonts the text falls back on: every text of a size
  // then stands on the same baseline in the same box.
  const Font& font = Select(pixelSize);
  const int advance = text.empty() ? 0 : Shape(text, pixelSize).advance;
  return {advance, font.ascent, font.descent};
}

toolkit::PixelRect GuiText::MeasureInk(std::string_view text, double pixelSize) {
  if (text.empty()) return {};
  const Font& font = Select(pixelSize);
  const Shaped& line = Shape(text, pixelSize);
  const int lineHeight = font.ascent + font.descent;
  // Room around the line for what a glyph draws past its advance or its line. Ink that reaches
  // the canvas's edge may go on beyond it, so the text is drawn again with more room. A small
  // first room leaves few pixels to fill and look at, which is the cost at a large size.
  for (int room = lineHeight / 8 + 2;; room *= 2) {
    const int width = line.advance + 2 * room;
    const int height = lineHeight + 2 * room;
    Canvas(width, height);
    Whiten();
    Draw(line, room, room + font.ascent, width, height, RGB(0, 0, 0));
    const toolkit::PixelRect ink = Marked(width, height);
    stained_ = ink;
    if (ink.Empty()) return {};
    if (ink.x > 0 && ink.y > 0 && ink.x + ink.width < width && ink.y + ink.height < height) {
      return {ink.x - room, ink.y - room - font.ascent, ink.width, ink.height};
    }
  }
}

void GuiText::Whiten() {
  GdiFlush();  // GDI may still be writing to the canvas's bits
  for (int y = stained_.y; y < stained_.y + stained_.height; ++y) {
    std::fill_n(canvasBits_ + static_cast<std::size_t>(y) * canvasWidth_ + stained_.x,
                stained_.width, White);
  }
  stained_ = {};
}

toolkit::PixelRect GuiText::Marked(int width, int height) const {
  // A pixel GDI drew on differs from white in a colour; the top byte is GDI's own.
  const auto marked = [](std::uint32_t pixel) { return (pixel | 0xFF000000u) != White; };
  const auto row = [this](int y) {
    return canvasBits_ + static_cast<std::size_t>(y) * canvasWidth_;
  };
  const auto blank = [&](int y) {
    // No early exit, so the compiler takes the row a vector at a time.
    std::uint32_t all = White;
    for (const std::uint32_t* p = row(y); p != row(y) + width; ++p) all &= *p | 0xFF000000u;
    return all == White;
  };
  int top = 0;
  while (top < height && blank(top)) ++top;
  if (top == height) return {};
  int bottom = height;
  while (blank(bottom - 1)) --bottom;
  // Between them only the columns left and right of the ink found so far need a look.
  int left = width, right = 0;
  for (int y = top; y < bottom; ++y) {
    const std::uint32_t* pixels = row(y);
    left = static_cast<int>(std::find_if(pixels, pixels + left, marked) - pixels);
    right = static_cast<int>(std::find_if(std::make_reverse_iterator(pixels + width),
                                          std::make_reverse_iterator(pixels + right), marked)
                                 .base() -
                             pixels);
  }
  return {left, top, right - left, bottom - top};
}

std::uint32_t* GuiText::Canvas(int width, int height) {
  if (width <= canvasWidth_ && height <= canvasHeight_) return canvasBits_;
  const int newWidth = std::max(width, canvasWidth_);
  const int newHeight = std::max(height, canvasHeight_);
  std::uint32_t* bits = nullptr;
  HBITMAP made = CreateImageBitmap(newWidth, newHeight, &bits);
  SelectObject(dc_, made);
  if (canvas_ != nullptr) DeleteObject(canvas_);
  canvas_ = made;
  canvasBits_ = bits;
  canvasWidth_ = newWidth;
  canvasHeight_ = newHeight;
  stained_ = {0, 0, newWidth, newHeight};  // a new section's bits are black
  return canvasBits_;
}

void GuiText::ReleaseCanvas() {
  GdiFlush();
  SelectObject(dc_, originalBitmap_);
  DeleteObject(canvas_);
  canvas_ = nullptr;
  canvasBits_ = nullptr;
  canvasWidth_ = 0;
  canvasHeight_ = 0;
  stained_ = {};
}

void GuiText::Draw(const Shaped& line, int x, int baseline, int width, int height,
                   COLORREF colour) {
  SetTextColor(dc_, colour);
  const RECT bounds{0, 0, width, height};
  if (FAILED(ScriptStringOut(line.analysis, x, baseline, ETO_CLIPPED, &bounds, 0, 0, FALSE))) {
    throw ToolkitError(ErrorKind::ToolkitFailure, "cannot draw text");
  }
  GdiFlush();
}

void GuiText::PaintText(toolkit::FormImage& image, const toolkit::PixelRect& clip, int x,
                        int baseline, std::string_view text, double pixelSize,
                        toolkit::Rgb colour) {
  const toolkit::PixelRect area = Intersect(clip, image.Bounds());
  if (area.Empty() || text.empty()) return;
  const Shaped& line = Shape(text, pixelSize);
  // A canvas larger than the image was made to measure a text at a large size. Painting never
  // needs more than the image, so the memory goes back to the system.
  if (canvasWidth_ > image.Width() || canvasHeight_ > image.Height()) ReleaseCanvas();
  std::uint32_t* canvas = Canvas(area.width, area.height);
  stained_ = Unite(stained_, {0, 0, area.width, area.height});
  const auto rowBytes = static_cast<std::size_t>(area.width) * sizeof(std::uint32_t);
  GdiFlush();  // GDI may still be writing to the canvas's bits
  for (int y = 0; y < area.height; ++y) {
    std::memcpy(canvas + static_cast<std::size_t>(y) * canvasWidth_, image.Row(area.y + y) + area.x,
                rowBytes);
  }
  Draw(line, x - area.x, baseline - area.y, area.width, area.height,
       RGB(colour.red, colour.green, colour.blue));
  for (int y = 0; y < area.height; ++y) {
    const std::uint32_t* from = canvas + static_cast<std::size_t>(y) * canvasWidth_;
    std::uint32_t* to = image.Row(area.y + y) + area.x;
    // GDI leaves its own mark in the byte the image keeps clear.
    for (int i = 0; i < area.width; ++i) to[i] = from[i] & 0x00FFFFFFu;
  }
}

}  // namespace win32
