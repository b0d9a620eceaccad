/*
 * Hands the POSIX toolkit a factory that makes its X11 driver.
 */
#include "platform/x11/X11Toolkit.h"

#include "platform/posix/PosixToolkit.h"
#include "platform/x11/X11Driver.h"

namespace x11 {

std::unique_ptr<toolkit::Toolkit> NewX11Toolkit(const toolkit::AppInfo& app) {
  // The lambda captures nothing, so it cannot outlive a borrowed `app`.
  return posix::NewPosixToolkit(
      app, [](const toolkit::AppInfo& kept) { return std::make_unique<X11Driver>(kept); });
}

}  // namespace x11
