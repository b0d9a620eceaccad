#include "platform/win32/GuiFont.h"

#include "platform/win32/Win32Screen.h"
#include "toolkit/kit/Error.h"
#include "toolkit/kit/Numbers.h"

namespace win32 {

HFONT CreateGuiFont(int pixelHeight) {
  LOGFONTW font{};
  GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
  font.lfHeight = -pixelHeight;
  font.lfWidth = 0;
  HFONT made = CreateFontIndirectW(&font);
  if (made == nullptr) {
    throw toolkit::ToolkitError(toolkit::ErrorKind::ToolkitFailure, "no GUI font");
  }
  return made;
}

int FontPixelHeight(float points, int dpi) {
  return toolkit::RoundToInt32(toolkit::Real(points) * dpi / 72);
}

FontCache::~FontCache() {
  for (const auto& [height, font] : fonts_) DeleteObject(font);
}

HFONT FontCache::AtPoints(float points) {
  const int height = FontPixelHeight(points, ScreenDpiY());
  const auto found = fonts_.find(height);
  if (found != fonts_.end()) return found->second;
  return fonts_.emplace(height, CreateGuiFont(height)).first->second;
}

}  // namespace win32
