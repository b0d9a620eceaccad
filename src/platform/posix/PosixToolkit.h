#pragma once

#include <memory>

#include "toolkit/kit/DriverToolkit.h"

namespace posix {

// The toolkit over a driver that polls (X11's, Wayland's), with the C library's clock and the
// user's locale. `connect` makes the driver, given the program's details as the toolkit keeps
// them; what it raises, this raises.
std::unique_ptr<toolkit::Toolkit> NewPosixToolkit(const toolkit::AppInfo& app,
                                                  const toolkit::DriverToolkit::Connect& connect);

}  // namespace posix
