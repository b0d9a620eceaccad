#pragma once

#include <cstdint>

#include "platform/win32/Windows.h"
#include "toolkit/WindowManager.h"

namespace win32 {

// The system's handle for one of the window manager's own (HWND_TOPMOST): the same value,
// sign-extended to a pointer.
inline ::HWND ToSystemHandle(toolkit::HWND handle) {
  return reinterpret_cast<::HWND>(static_cast<std::intptr_t>(handle));
}

}  // namespace win32
