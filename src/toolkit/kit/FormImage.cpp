/*
 * Stores a form's pixels row after row in one vector and clips fills and copies to it, so callers
 * may pass areas that overhang the edges. Construction and resizing share one size check, made
 * before memory is taken.
 */
#include "toolkit/kit/FormImage.h"

#include <algorithm>
#include <string>

#include "toolkit/kit/Error.h"

namespace toolkit {
namespace {

// As large as an X server lets a window be, and no more than a few dozen megabytes in all.
constexpr int MaxSide = 32767;
// At four bytes a pixel this is 64 MiB: 4096x4096 just fits, 32767x32767 does not.
constexpr long MaxPixels = 1L << 24;

std::size_t Area(int width, int height) {
  FormImage::CheckSize(width, height);
  return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

}  // namespace

void FormImage::CheckSize(int width, int height) {
  // The side limits are tested first, which keeps the product within even a 32-bit long. Zero
  // sides pass and give an empty image.
  if (width < 0 || height < 0 || width > MaxSide || height > MaxSide ||
      static_cast<long>(width) * height > MaxPixels) {
    throw ToolkitError(ErrorKind::ToolkitFailure, "window size " + std::to_string(width) + "x" +
                                                      std::to_string(height) + " out of range");
  }
}

FormImage::FormImage(int width, int height, Rgb background)
    : width_(width),
      height_(height),
      background_(PixelOf(background)),
      pixels_(Area(width, height), background_) {}

Rgb FormImage::At(int x, int y) const {
  if (!Bounds().Contains(x, y)) {
    throw ToolkitError(ErrorKind::ToolkitFailure, "pixel " + std::to_string(x) + "," +
                                                      std::to_string(y) + " outside the image");
  }
  return RgbOf(Row(y)[x]);
}

void FormImage::Fill(const PixelRect& area, Rgb colour) {
  const PixelRect inside = Intersect(area, Bounds());
  const std::uint32_t pixel = PixelOf(colour);
  for (int y = inside.y; y < inside.y + inside.height; ++y) {
    std::fill_n(Row(y) + inside.x, inside.width, pixel);
  }
}

void FormImage::CopyFrom(const FormImage& other, const PixelRect& area) {
  const PixelRect inside = Intersect(Intersect(area, Bounds()), other.Bounds());
  for (int y = inside.y; y < inside.y + inside.height; ++y) {
    std::copy_n(other.Row(y) + inside.x, inside.width, Row(y) + inside.x);
  }
}

void FormImage::Resize(int width, int height) {
  // A throw here leaves the old image untouched, as no member has changed yet.
  std::vector<std::uint32_t> resized(Area(width, height), background_);
  for (int y = 0; y < std::min(height, height_); ++y) {
    std::copy_n(Row(y), std::min(width, width_),
                resized.data() + static_cast<std::size_t>(y) * width);
  }
  // Set only after the copy, because Row() steps by the old width: growing from 4 to 6 wide, row 1
  // is read at offset 4 and written at 6.
  width_ = width;
  height_ = height;
  pixels_ = std::move(resized);
}

}  // namespace toolkit
