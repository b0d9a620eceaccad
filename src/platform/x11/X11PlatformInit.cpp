/*
 * Builds the X11 toolkit and hands its ownership to the caller.
 */
#include "platform/x11/X11PlatformInit.h"

#include "platform/x11/X11Toolkit.h"

namespace x11 {

std::unique_ptr<toolkit::Toolkit> CreateX11Toolkit(const toolkit::AppInfo& app) {
  return std::make_unique<X11Toolkit>(app);
}

}  // namespace x11
