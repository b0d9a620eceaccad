#pragma once

#include <cstdint>
#include <vector>

#include "toolkit/kit/Colours.h"

namespace headless {

// An in-memory RGB image of a form's client area: the form's persistent drawing.
class PixelStore {
 public:
  // Raises ToolkitFailure for a negative size or one larger than a screen could show.
  PixelStore(int width, int height, toolkit::Rgb background);

  int Width() const { return width_; }
  int Height() const { return height_; }

  // The colour at (x, y); raises ToolkitFailure outside the image.
  toolkit::Rgb At(int x, int y) const;

  // Paints (x1, y1) and every pixel on the way to (x2, y2), but not (x2, y2) itself; what falls
  // outside the image is clipped. Raises ToolkitFailure for coordinates beyond 16 bits, as an X
  // server would refuse them.
  void Line(int x1, int y1, int x2, int y2, toolkit::Rgb colour);

  // A new size; the drawing in the overlap is kept, new pixels get the background. Raises as
  // the constructor does and then keeps the old image.
  void Resize(int width, int height);

 private:
  void Plot(int x, int y, toolkit::Rgb colour);

  int width_;
  int height_;
  toolkit::Rgb background_;
  std::vector<toolkit::Rgb> pixels_;
};

}  // namespace headless
