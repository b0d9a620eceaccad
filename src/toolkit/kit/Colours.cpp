#include "toolkit/kit/Colours.h"

#include <string>

#include "toolkit/kit/Error.h"

namespace toolkit {

Rgb ResolveColour(std::uint32_t colour) {
  if ((colour & 0x80000000u) == 0) {
    return {static_cast<std::uint8_t>(colour & 0xFF),
            static_cast<std::uint8_t>((colour >> 8) & 0xFF),
            static_cast<std::uint8_t>((colour >> 16) & 0xFF)};
  }
  // A classic grey 3D scheme: five distinct shades, so every ring of a bevel can be told apart.
  switch (colour & 0xFF) {
    case COLOR_BTNFACE:
      return {192, 192, 192};
    case COLOR_BTNSHADOW:
      return {128, 128, 128};
    case COLOR_BTNTEXT:
      return {0, 0, 0};
    case COLOR_3DHIGHLIGHT:
      return {255, 255, 255};
    case COLOR_3DDKSHADOW:
      return {64, 64, 64};
    case COLOR_3DLIGHT:
      return {223, 223, 223};
    default:
      throw ToolkitError(ErrorKind::ToolkitFailure,
                         "unknown system colour " + std::to_string(colour & 0xFF));
  }
}

}  // namespace toolkit
