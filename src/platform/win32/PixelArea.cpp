/*
 * Turns a position and size into whole-pixel edges.
 */
#include "platform/win32/PixelArea.h"

#include "toolkit/kit/Numbers.h"

namespace win32 {

RECT PixelArea(float left, float top, float width, float height) {
  using toolkit::Real;
  using toolkit::RoundToInt32;
  // Left 10.4 and width 5.3 give edges 10 and 16; a neighbour starting at 15.7 also begins at 16.
  return {RoundToInt32(left), RoundToInt32(top), RoundToInt32(Real(left) + width),
          RoundToInt32(Real(top) + height)};
}

}  // namespace win32
