#pragma once

#include <string>

#include "Pixels.h"
#include "platform/win32/Windows.h"

namespace probe {

// `text` in the GUI font at `fontHeight` pixels, in `colour` over `background`, cut down to the
// columns it inks and the rows from the top of its line to its lowest ink: what the text looks
// like wherever it is drawn top-aligned on that background.
Pixels TextInk(const std::wstring& text, int fontHeight, COLORREF background, COLORREF colour);

}  // namespace probe
