/*
 * Turns a PPM file or an area of an X root window into the same packed RGB rows, which remember
 * where on the output they were taken. At reads them by output position, and Drawn scans through
 * At, so its box is in output coordinates whatever area was captured.
 */
#include "Screenshot.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace wayland {

desktop::Rgb Screenshot::At(int x, int y) const {
  if (x < left || y < top || x >= left + width || y >= top + height) {
    throw std::out_of_range("pixel outside the screenshot");
  }
  // With left 343, top 0 and width 338, pixel (345, 1) starts at byte (338 + 2) * 3 = 1020.
  const std::size_t offset = (static_cast<std::size_t>(y - top) * width + (x - left)) * 3;
  return {rgb[offset], rgb[offset + 1], rgb[offset + 2]};
}

Screenshot ReadPpm(const std::string& path, int left, int top) {
  std::ifstream file(path, std::ios::binary);
  std::string magic;
  int maximum = 0;
  Screenshot shot;
  shot.left = left;
  shot.top = top;
  file >> magic >> shot.width >> shot.height >> maximum;
  if (!file || magic != "P6" || maximum != 255) throw std::runtime_error("not a PPM: " + path);
  file.get();  // the one white-space character before the pixels
  shot.rgb.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  // Surplus bytes fail here as well as missing ones.
  if (shot.rgb.size() != static_cast<std::size_t>(shot.width) * shot.height * 3) {
    throw std::runtime_error("short PPM: " + path);
  }
  return shot;
}

Screenshot CaptureRoot(Display* display, const desktop::Box& area) {
  XImage* image = XGetImage(display, DefaultRootWindow(display), area.x, area.y,
                            static_cast<unsigned>(area.width), static_cast<unsigned>(area.height),
                            AllPlanes, ZPixmap);
  if (image == nullptr) throw std::runtime_error("the X server gave no image of the area");
  const Visual* visual = DefaultVisual(display, DefaultScreen(display));
  const auto channel = [](unsigned long pixel, unsigned long mask) {
    unsigned long value = pixel & mask;
    // Shifts the channel down until its mask reaches bit 0: pixel 0x123456 under mask 0xff00 gives
    // 0x3400, then 0x34 after eight shifts.
    for (; (mask & 1) == 0; mask >>= 1) value >>= 1;
    return static_cast<std::uint8_t>(value);
  };
  Screenshot shot{area.x, area.y, area.width, area.height, {}};
  shot.rgb.reserve(static_cast<std::size_t>(area.width) * area.height * 3);
  for (int y = 0; y < area.height; ++y) {
    for (int x = 0; x < area.width; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      shot.rgb.push_back(channel(pixel, visual->red_mask));
      shot.rgb.push_back(channel(pixel, visual->green_mask));
      shot.rgb.push_back(channel(pixel, visual->blue_mask));
    }
  }
  XDestroyImage(image);
  return shot;
}

desktop::Box Drawn(const Screenshot& shot, int pointerX) {
  const desktop::Rgb desktop = shot.At(shot.left, shot.top + shot.height - 1);
  // The edges start inside out, so the first differing pixel sets all four.
  int left = shot.left + shot.width, top = shot.top + shot.height, right = -1, bottom = -1;
  for (int y = shot.top; y < shot.top + shot.height; ++y) {
    for (int x = shot.left; x < shot.left + shot.width; ++x) {
      // A pointer at 500 leaves out columns 461 to 539; they still count towards the width when
      // something is drawn on both sides of them.
      if (shot.At(x, y) == desktop || std::abs(x - pointerX) < 40) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return {0, 0, 0, 0};
  // Both edges are inclusive: columns 343 to 680 make a width of 338.
  return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace wayland
