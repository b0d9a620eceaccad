#include "platform/x11/X11Fonts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "toolkit/kit/Error.h"

namespace x11 {

X11Fonts::~X11Fonts() {
  for (const auto& [pixels, font] : opened_) XftFontClose(connection_.Dpy(), font);
}

XftFont& X11Fonts::AtPixelSize(double exact) {
  // A whole pixel size, as the Wayland backend's fcft and GDI draw at: a fractional one gives
  // other hinted advances (Noto Sans at 9.64 pixels is 2 pixels narrower over "VeY" than at 10),
  // and the strip would set its texts differently on the same pixels.
  const double pixels = std::max(1.0, std::round(exact));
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
