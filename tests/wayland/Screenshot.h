#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "desktop/DesktopSession.h"

namespace wayland {

// What the compositor showed of an area of its output, as it composited it.
struct Screenshot {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // three bytes a pixel, row by row

  // The pixel at output position (x, y), which must lie in the area.
  desktop::Rgb At(int x, int y) const;
};

// Reads a binary PPM file (what grim writes); raises std::runtime_error on anything else.
Screenshot ReadPpm(const std::string& path, int left, int top);

}  // namespace wayland
