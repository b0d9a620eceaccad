#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "toolkit/kit/Colours.h"

namespace toolkit {

// One ring of a 3D edge, in system colour values: its top and left sides, its right and bottom.
struct BevelRing {
  std::uint32_t light;
  std::uint32_t dark;
};

// The rings of a bevel, outermost first: a raised edge (rings 0 and 1), a ring of the face
// colour, and a sunken edge (rings 3 and 4, the raised edge's colours turned round). A button's
// two-ring edge is the raised pair, or the sunken pair while it is pushed in.
inline constexpr std::array<BevelRing, 5> BevelRings{{
    {SystemColour(COLOR_3DLIGHT), SystemColour(COLOR_3DDKSHADOW)},
    {SystemColour(COLOR_3DHIGHLIGHT), SystemColour(COLOR_BTNSHADOW)},
    {SystemColour(COLOR_BTNFACE), SystemColour(COLOR_BTNFACE)},
    {SystemColour(COLOR_BTNSHADOW), SystemColour(COLOR_3DHIGHLIGHT)},
    {SystemColour(COLOR_3DDKSHADOW), SystemColour(COLOR_3DLIGHT)},
}};
inline constexpr std::size_t RaisedEdgeRing = 0;  // first ring of the raised pair
inline constexpr std::size_t SunkenEdgeRing = 3;  // first ring of the sunken pair

// The width and height of the area a bevel is drawn inside, in pixels, from its top-left corner
// at (0, 0) of the surface drawn on.
struct BevelArea {
  float width;
  float height;
};

// A line from (x1, y1) up to but not including (x2, y2), in a system colour value.
using BevelLine = std::function<void(float x1, float y1, float x2, float y2, std::uint32_t colour)>;

// Paints ring `colours` `inset` pixels inside the area as four lines: top, left, right, bottom,
// each formed from the area as `area` gives it at that moment. Since lines stop before their
// second point, every pixel of the ring is painted once but the top-left corner: that corner is
// light, the other three are dark (the bottom line runs one pixel further to reach its right
// end).
void PaintBevelRing(const std::function<BevelArea()>& area, float inset, const BevelRing& colours,
                    const BevelLine& line);

}  // namespace toolkit
