#pragma once

#include "platform/win32/GuiText.h"
#include "toolkit/Driver.h"

namespace probe {

// The size the strip draws its labels' text at on the primary monitor in the user's locale, in
// pixels: the points the strip's start gives its labels on a screen of that size and DPI,
// fitted by the toolkit to the ink of their texts as `text` draws them.
double StripFontPixels(toolkit::TextDriver& text);

}  // namespace probe
