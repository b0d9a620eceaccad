#include "toolkit/kit/Colours.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "toolkit/kit/Error.h"

namespace toolkit {
namespace {

// A classic grey 3D scheme: five distinct shades, so every ring of a bevel can be told apart.
// In the order of KnownSystemColours.
Rgb palette[] = {{192, 192, 192}, {128, 128, 128}, {0, 0, 0},
                 {255, 255, 255}, {64, 64, 64},    {223, 223, 223}};

Rgb& PaletteEntry(std::uint32_t index) {
  const auto* known =
      std::find(std::begin(KnownSystemColours), std::end(KnownSystemColours), index);
  if (known == std::end(KnownSystemColours)) {
    throw ToolkitError(ErrorKind::ToolkitFailure, "unknown system colour " + std::to_string(index));
  }
  return palette[known - std::begin(KnownSystemColours)];
}

}  // namespace

Rgb ResolveColour(std::uint32_t colour) {
  if ((colour & 0x80000000u) == 0) {
    return {static_cast<std::uint8_t>(colour & 0xFF),
            static_cast<std::uint8_t>((colour >> 8) & 0xFF),
            static_cast<std::uint8_t>((colour >> 16) & 0xFF)};
  }
  return PaletteEntry(colour & 0xFF);
}

void SetSystemColour(std::uint32_t index, Rgb colour) {
  PaletteEntry(index) = colour;
}

}  // namespace toolkit
