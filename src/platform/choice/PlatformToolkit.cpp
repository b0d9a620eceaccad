#include <clocale>
#include <cstdlib>

#include "platform/choice/BackendChoice.h"
#include "platform/x11/X11Toolkit.h"
#include "toolkit/PlatformToolkit.h"
#include "toolkit/kit/Error.h"
#if PEEKSTRIP_WITH_WAYLAND
#include "platform/wayland/WaylandToolkit.h"
#endif

const char* toolkit::PlatformUsage() {
#if PEEKSTRIP_WITH_WAYLAND
  return "\n"
         "Environment:\n"
         "  PEEKSTRIP_BACKEND  x11 or wayland: the display system to show the strip on; by\n"
         "                     default Wayland where the compositor offers the layer shell, and\n"
         "                     X11 otherwise\n";
#else
  return "";
#endif
}

std::unique_ptr<toolkit::Toolkit> toolkit::CreatePlatformToolkit(const AppInfo& app) {
  // The user's locale, as every client takes it, before the libraries and the C library read it.
  std::setlocale(LC_ALL, "");
  const char* waylandDisplay = std::getenv("WAYLAND_DISPLAY");
  const choice::Backend backend =
      choice::ChooseBackend(std::getenv("PEEKSTRIP_BACKEND"), waylandDisplay);
  if (backend == choice::Backend::X11) return x11::NewX11Toolkit(app);
#if PEEKSTRIP_WITH_WAYLAND
  wayland::WaylandStart start = wayland::NewWaylandToolkit(app);
  if (start.toolkit != nullptr) return std::move(start.toolkit);
  // A compositor without the layer shell (GNOME's) runs X clients through Xwayland.
  if (backend == choice::Backend::WaylandIfOffered && start.noLayerShell) {
    try {
      return x11::NewX11Toolkit(app);
    } catch (const x11::NoDisplay& error) {
      throw ToolkitError(ErrorKind::ToolkitFailure,
                         choice::NoLayerShellNorX(waylandDisplay, error.Name(), error.what()));
    }
  }
  constexpr const char* unavailable =
      "no Wayland compositor with the layer shell at WAYLAND_DISPLAY";
#else
  constexpr const char* unavailable = "built without the Wayland backend";
#endif
  // No compositor answered: DISPLAY's X server, if any, with the X backend's own messages.
  if (backend == choice::Backend::WaylandIfOffered) return x11::NewX11Toolkit(app);
  throw ToolkitError(ErrorKind::ToolkitFailure, unavailable);
}
