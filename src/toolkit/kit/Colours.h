#pragma once

#include <cstdint>

namespace toolkit {

struct Rgb {
  std::uint8_t red;
  std::uint8_t green;
  std::uint8_t blue;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// System colour indices the toolkit knows; a colour value with the high bit set names one of
// them in its low byte.
inline constexpr std::uint32_t COLOR_BTNFACE = 15;
inline constexpr std::uint32_t COLOR_BTNSHADOW = 16;
inline constexpr std::uint32_t COLOR_BTNTEXT = 18;
inline constexpr std::uint32_t COLOR_3DHIGHLIGHT = 20;
inline constexpr std::uint32_t COLOR_3DDKSHADOW = 21;
inline constexpr std::uint32_t COLOR_3DLIGHT = 22;

// The colour value that names system colour `index`.
constexpr std::uint32_t SystemColour(std::uint32_t index) {
  return 0x80000000u | index;
}

// Turns a colour value into RGB: 0x00BBGGRR as it stands, a system colour through the palette in
// force. Raises ToolkitFailure for a system colour index it does not know.
Rgb ResolveColour(std::uint32_t colour);

// The system colour indices the toolkit knows.
inline constexpr std::uint32_t KnownSystemColours[] = {COLOR_BTNFACE,    COLOR_BTNSHADOW,
                                                       COLOR_BTNTEXT,    COLOR_3DHIGHLIGHT,
                                                       COLOR_3DDKSHADOW, COLOR_3DLIGHT};
// The palette is a classic grey 3D scheme until a platform that has colours of its own (Win32)
// puts the user's in force, before its first form is made. Raises ToolkitFailure for an index
// the toolkit does not know.
void SetSystemColour(std::uint32_t index, Rgb colour);

}  // namespace toolkit
