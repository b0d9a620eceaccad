#pragma once

#include <string_view>

#include "Pixels.h"
#include "platform/win32/Windows.h"
#include "toolkit/Driver.h"

namespace probe {

// `text` as the strip's driver draws it at `pixelSize`, in `colour` over `background`, cut down
// to the rows and columns it inks: what the text looks like wherever it is drawn on that
// background.
Pixels TextInk(toolkit::TextDriver& text, std::string_view utf8, double pixelSize,
               COLORREF background, COLORREF colour);

}  // namespace probe
