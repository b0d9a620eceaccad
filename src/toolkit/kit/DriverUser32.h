#pragma once

#include "toolkit/Driver.h"
#include "toolkit/WindowManager.h"
#include "toolkit/kit/DrawnForm.h"
#include "toolkit/kit/PointerReader.h"

namespace toolkit {

// GetCursorPos and SetWindowPos on the program's form, through the driver.
class DriverUser32 final : public WindowManager {
 public:
  DriverUser32(PointerReader& pointer, const FormSlot& slot) : pointer_(pointer), slot_(slot) {}

  // Fails where the driver cannot tell where the pointer is.
  BOOL GetCursorPos(POINT* point) override;
  // `hwnd` must be the program's form, loaded; fails for a place or a size the window
  // cannot take, and then leaves it where it was. HWND_TOPMOST raises it; the focus is never
  // given to it whatever the flags say.
  BOOL SetWindowPos(HWND hwnd, HWND insertAfter, std::int32_t x, std::int32_t y, std::int32_t cx,
                    std::int32_t cy, std::uint32_t flags) override;

 private:
  PointerReader& pointer_;
  const FormSlot& slot_;
};

}  // namespace toolkit
