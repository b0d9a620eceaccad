#pragma once

#include <string>

#include "Pixels.h"
#include "Windows.h"

namespace probe {

// `text` in the GUI font at `fontHeight` pixels, in `colour` over `background`, cut down to the
// smallest rectangle that holds every pixel the text changed: what the text looks like wherever
// it is drawn on that background.
Pixels TextInk(const std::wstring& text, int fontHeight, COLORREF background, COLORREF colour);

}  // namespace probe
