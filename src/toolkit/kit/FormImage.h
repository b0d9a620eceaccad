#pragma once

#include <cstdint>
#include <vector>

#include "toolkit/kit/Colours.h"
#include "toolkit/kit/PixelGeometry.h"

namespace toolkit {

// An in-memory image of a form's client area, one 0x00RRGGBB word a pixel, rows from the top.
class FormImage {
 public:
  // Raises ToolkitFailure "window size WxH out of range" for a negative size or one larger than
  // a screen could show.
  FormImage(int width, int height, Rgb background);
  // Raises as the constructor does for a size no image can have.
  static void CheckSize(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  PixelRect Bounds() const { return {0, 0, width_, height_}; }

  // The colour at (x, y); raises ToolkitFailure outside the image.
  Rgb At(int x, int y) const;
  // The pixels of row `y`, `Width()` of them.
  std::uint32_t* Row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  const std::uint32_t* Row(int y) const {
    return pixels_.data() + static_cast<std::size_t>(y) * width_;
  }

  // What falls outside the image is left out.
  void Fill(const PixelRect& area, Rgb colour);
  // The background everywhere.
  void Clear() { pixels_.assign(pixels_.size(), background_); }
  // Copies `area` of an image of the same size.
  void CopyFrom(const FormImage& other, const PixelRect& area);

  // A new size; the drawing in the overlap is kept, new pixels get the background. Raises as
  // the constructor does and then keeps the old image.
  void Resize(int width, int height);

  static std::uint32_t PixelOf(Rgb colour) {
    return std::uint32_t{colour.red} << 16 | std::uint32_t{colour.green} << 8 | colour.blue;
  }
  static Rgb RgbOf(std::uint32_t pixel) {
    return {static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
            static_cast<std::uint8_t>(pixel)};
  }

 private:
  int width_;
  int height_;
  std::uint32_t background_;
  std::vector<std::uint32_t> pixels_;
};

}  // namespace toolkit
