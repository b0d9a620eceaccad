/*
 * Draws one bevel ring as four lines, asking for the area again before each.
 */
#include "toolkit/kit/BevelPainter.h"

namespace toolkit {

void PaintBevelRing(const std::function<BevelArea()>& area, float inset, const BevelRing& colours,
                    const BevelLine& line) {
  const float i = inset;
  BevelArea a = area();
  line(i, i, a.width - 1 - i, i, colours.light);
  a = area();
  line(i, i, i, a.height - 1 - i, colours.light);
  a = area();
  line(a.width - 1 - i, i, a.width - 1 - i, a.height - 1 - i, colours.dark);
  a = area();
  // Width 10 and inset 1 paint x from 1 to 8.
  line(i, a.height - 1 - i, a.width - i, a.height - 1 - i, colours.dark);
}

}  // namespace toolkit
