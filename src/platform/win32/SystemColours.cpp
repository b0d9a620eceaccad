#include "platform/win32/SystemColours.h"

#include <string>

#include "toolkit/kit/Error.h"

namespace win32 {

COLORREF ToColorRef(std::uint32_t colour) {
  if ((colour & 0x80000000u) == 0) return colour & 0x00FFFFFFu;
  const int index = static_cast<int>(colour & 0xFFu);
  // GetSysColor answers 0 for an unknown index; only the brush tells it from black.
  if (GetSysColorBrush(index) == nullptr) {
    throw toolkit::ToolkitError(toolkit::ErrorKind::ToolkitFailure,
                                "unknown system colour " + std::to_string(index));
  }
  return GetSysColor(index);
}

}  // namespace win32
