#pragma once

#include "platform/wayland/FormRegistry.h"
#include "platform/wayland/WaylandPointer.h"
#include "toolkit/WindowManager.h"

namespace wayland {

// The cursor and the program's own windows, relative to the strip's output.
class WaylandWindowManager : public toolkit::WindowManager {
 public:
  WaylandWindowManager(const WaylandPointer& pointer, const FormRegistry& forms)
      : pointer_(pointer), forms_(forms) {}

  // Succeeds only while the pointer is over one of the program's windows: elsewhere the
  // compositor tells a client nothing of it.
  toolkit::BOOL GetCursorPos(toolkit::POINT* point) override;
  // `hwnd` must be one of the program's forms. The overlay layer already keeps it above every
  // window, so being topmost asks the compositor for nothing; a layer surface never takes the
  // focus whatever the flags say.
  toolkit::BOOL SetWindowPos(toolkit::HWND hwnd, toolkit::HWND insertAfter, std::int32_t x,
                             std::int32_t y, std::int32_t cx, std::int32_t cy,
                             std::uint32_t flags) override;

 private:
  const WaylandPointer& pointer_;
  const FormRegistry& forms_;
};

}  // namespace wayland
