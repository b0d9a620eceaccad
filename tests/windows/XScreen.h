#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace winetest {

// Where a window is on the X screen, as the X server has it.
struct XGeometry {
  int x;
  int y;
  int width;
  int height;
  bool overrideRedirect;
  friend bool operator==(const XGeometry&, const XGeometry&) = default;
};

// Screen pixels, 0xRRGGBB, row by row from the top.
struct ScreenImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  friend bool operator==(const ScreenImage&, const ScreenImage&) = default;
};

// A connection to the session's X server: finds the strip's window, reads its geometry and the
// screen's pixels, and moves and clicks the pointer through XTest, as a user would.
class XScreen {
 public:
  explicit XScreen(const std::string& display);
  ~XScreen();
  XScreen(const XScreen&) = delete;
  XScreen& operator=(const XScreen&) = delete;

  // The mapped top-level window named "peekstrip", waiting up to `timeout` for it.
  std::optional<Window> FindStrip(std::chrono::milliseconds timeout);
  XGeometry GeometryOf(Window window);
  ScreenImage Capture(int x, int y, int width, int height);

  void MovePointer(int x, int y);
  void PressButton();
  void ReleaseButton();

 private:
  Display* display_;
};

}  // namespace winetest
