/*
 * Copies Windows' colour for each index the toolkit knows into the toolkit, splitting it into red,
 * green and blue. The values are those at the time of the call.
 */
#include "platform/win32/SystemColours.h"

#include "platform/win32/Windows.h"
#include "toolkit/kit/Colours.h"

namespace win32 {

void UseSystemColours() {
  for (const std::uint32_t index : toolkit::KnownSystemColours) {
    const COLORREF colour = GetSysColor(static_cast<int>(index));
    toolkit::SetSystemColour(index, {GetRValue(colour), GetGValue(colour), GetBValue(colour)});
  }
}

}  // namespace win32
