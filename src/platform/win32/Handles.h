#pragma once

#include <cstdint>

#include "platform/win32/Windows.h"
#include "toolkit/WindowManager.h"

namespace win32 {

// Window handles fit in 32 bits on 64-bit Windows too (the system sign-extends them), so the
// toolkit's int32 handle and the system's pointer-sized one convert without loss.
inline ::HWND ToSystemHandle(toolkit::HWND handle) {
  return reinterpret_cast<::HWND>(static_cast<std::intptr_t>(handle));
}
inline toolkit::HWND ToToolkitHandle(::HWND handle) {
  return static_cast<toolkit::HWND>(reinterpret_cast<std::intptr_t>(handle));
}

}  // namespace win32
