#pragma once

#include <string_view>

#include "Pixels.h"
#include "platform/win32/Windows.h"
#include "toolkit/Driver.h"

namespace probe {

// `text` as the strip's driver draws it at `pixelSize`, in `colour` over `background`, its line
// at the top, cut down to the columns it inks and the rows from the top of its line to its
// lowest ink: what the text looks like wherever it is drawn top-aligned on that background.
Pixels TextInk(toolkit::TextDriver& text, std::string_view utf8, double pixelSize,
               COLORREF background, COLORREF colour);

}  // namespace probe
