#pragma once

#include "XScreen.h"

namespace winetest {

// The strip on a 1024x768 screen at 96 DPI: a third of the screen wide, at the top centre.
constexpr XGeometry Shown{343, 0, 338, 47, true};

// Client pixels (left, top, right, bottom) of what the strip shows, scaled with it.
struct Area {
  int left, top, right, bottom;
};
constexpr Area ExitButton{278, 29, 333, 44};

// The centre of the Exit button on the screen.
constexpr int ExitX = Shown.x + (ExitButton.left + ExitButton.right) / 2;
constexpr int ExitY = Shown.y + (ExitButton.top + ExitButton.bottom) / 2;

}  // namespace winetest
