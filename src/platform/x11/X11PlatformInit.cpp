#include <clocale>

#include "platform/x11/X11Toolkit.h"
#include "toolkit/PlatformToolkit.h"

namespace toolkit {

std::unique_ptr<Toolkit> CreatePlatformToolkit(const AppInfo& app) {
  // The user's locale, as every X client takes it, before Xlib and the C library read it.
  std::setlocale(LC_ALL, "");
  return std::make_unique<x11::X11Toolkit>(app);
}

}  // namespace toolkit
