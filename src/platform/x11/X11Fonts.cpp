#include "platform/x11/X11Fonts.h"

#include <cstdio>
#include <string>

#include "toolkit/kit/Error.h"

namespace x11 {

X11Fonts::~X11Fonts() {
  for (const auto& [pixels, font] : opened_) XftFontClose(connection_.Dpy(), font);
}

XftFont& X11Fonts::AtPixelSize(double pixels) {
  const auto found = opened_.find(pixels);
  if (found != opened_.end()) return *found->second;
  XftFont* font = XftFontOpen(connection_.Dpy(), connection_.ScreenNumber(), XFT_FAMILY,
                              XftTypeString, "sans-serif", XFT_PIXEL_SIZE, XftTypeDouble, pixels,
                              XFT_ANTIALIAS, XftTypeBool, True, nullptr);
  if (font == nullptr) {
    char size[32];
    std::snprintf(size, sizeof size, "%.1f", pixels);
    throw toolkit::ToolkitError(toolkit::ErrorKind::ToolkitFailure,
                                std::string("no usable sans-serif font at ") + size +
                                    " pixels; install one, such as fonts-dejavu-core");
  }
  opened_.emplace(pixels, font);
  return *font;
}

XGlyphInfo X11Fonts::Extents(XftFont& font, std::string_view text) const {
  XGlyphInfo extents{};
  XftTextExtentsUtf8(connection_.Dpy(), &font, reinterpret_cast<const FcChar8*>(text.data()),
                     static_cast<int>(text.size()), &extents);
  return extents;
}

}  // namespace x11
