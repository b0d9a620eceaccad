#pragma once

#include "platform/win32/GuiFont.h"
#include "toolkit/Driver.h"
#include "unit/platform/EngineText.h"

namespace probe {

// The Win32 driver's text, as the toolkit's painter and font fit ask it.
using GuiTextDriver = textink::EngineText<win32::GuiText>;

// The size the strip draws its labels' text at on the primary monitor, in pixels: the points
// the strip's start gives its labels on a screen of that size and DPI, fitted by the toolkit
// to the GUI font's line as `text` measures it.
double StripFontPixels(toolkit::TextDriver& text);

}  // namespace probe
