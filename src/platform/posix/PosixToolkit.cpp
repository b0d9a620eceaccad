/*
 * Assembles the toolkit from the caller's driver factory, a new SystemClock that the toolkit takes
 * ownership of, and the locale named by the environment.
 */
#include "platform/posix/PosixToolkit.h"

#include "platform/posix/SystemClock.h"
#include "platform/posix/UserLocale.h"

namespace posix {

std::unique_ptr<toolkit::Toolkit> NewPosixToolkit(const toolkit::AppInfo& app,
                                                  const toolkit::DriverToolkit::Connect& connect) {
  return std::make_unique<toolkit::DriverToolkit>(app, connect, std::make_unique<SystemClock>(),
                                                  LoadLocaleInfo());
}

}  // namespace posix
