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

// What an X server's root window shows of an area, to set beside a compositor's screenshot.
Screenshot CaptureRoot(Display* display, const desktop::Box& area);

// The box of everything in the shot that is not the empty desktop's colour (its bottom-left
// pixel), in output pixels; empty when nothing is shown. Columns within 40 pixels of `pointerX`
// are left out: where a compositor's screenshots show the pointer, it is drawn there.
desktop::Box Drawn(const Screenshot& shot, int pointerX = -100);

}  // namespace wayland
