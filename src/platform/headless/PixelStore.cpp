/*
 * Holds an image as one row-major vector, pixel (x, y) at y * width + x. The constructor and
 * Resize both pass their size through CheckedArea before allocating, and Line draws through Plot,
 * which does the clipping.
 */
#include "platform/headless/PixelStore.h"

#include <string>

#include "toolkit/kit/Error.h"
#include "toolkit/kit/PixelGeometry.h"

namespace headless {
namespace {

// As large as an X server lets a window be, and no more than a few dozen megabytes in all.
constexpr int MaxSide = 32767;
constexpr long MaxPixels = 1L << 24;

// Zero sides pass and give an empty image. Both limits apply: 32767x512 is 16776704 pixels and
// passes, while 32767x513 fits each side but exceeds the total of 16777216.
std::size_t CheckedArea(int width, int height) {
  if (width < 0 || height < 0 || width > MaxSide || height > MaxSide ||
      static_cast<long>(width) * height > MaxPixels) {
    throw toolkit::ToolkitError(
        toolkit::ErrorKind::ToolkitFailure,
        "window size " + std::to_string(width) + "x" + std::to_string(height) + " out of range");
  }
  return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

}  // namespace

PixelStore::PixelStore(int width, int height, toolkit::Rgb background)
    : width_(width),
      height_(height),
      background_(background),
      pixels_(CheckedArea(width, height), background) {}

toolkit::Rgb PixelStore::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) {
    throw toolkit::ToolkitError(
        toolkit::ErrorKind::ToolkitFailure,
        "pixel " + std::to_string(x) + "," + std::to_string(y) + " outside the image");
  }
  return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void PixelStore::Plot(int x, int y, toolkit::Rgb colour) {
  // Skips silently where At throws, because a line may run partly or wholly outside the image.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<std::size_t>(y) * width_ + x] = colour;
}

void PixelStore::Line(int x1, int y1, int x2, int y2, toolkit::Rgb colour) {
  using toolkit::FitsCoordinate;
  // Checked before the first step, so a refused line leaves no pixels painted.
  if (!FitsCoordinate(x1) || !FitsCoordinate(y1) || !FitsCoordinate(x2) || !FitsCoordinate(y2)) {
    throw toolkit::ToolkitError(toolkit::ErrorKind::ToolkitFailure,
                                "line coordinates out of range");
  }
  toolkit::StepLine(x1, y1, x2, y2, [&](int x, int y) { Plot(x, y, colour); });
}

void PixelStore::Resize(int width, int height) {
  // Built apart from the current image: if the size check or the allocation throws, no member has
  // changed yet.
  std::vector<toolkit::Rgb> resized(CheckedArea(width, height), background_);
  for (int y = 0; y < std::min(height, height_); ++y) {
    for (int x = 0; x < std::min(width, width_); ++x) {
      // The row stride differs between the two images. Going from 4 to 6 wide, pixel (1, 2) moves
      // from index 9 to index 13, so width_ must keep the old value until the copy is done.
      resized[static_cast<std::size_t>(y) * width + x] =
          pixels_[static_cast<std::size_t>(y) * width_ + x];
    }
  }
  width_ = width;
  height_ = height;
  pixels_ = std::move(resized);
}

}  // namespace headless
