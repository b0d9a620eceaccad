/*
 * Decides from two environment values which display backend to try, and words the error for when
 * neither Wayland nor X can be used.
 */
#include "platform/choice/BackendChoice.h"

#include <string>

#include "toolkit/kit/Error.h"

namespace choice {

Backend ChooseBackend(const char* forced, const char* waylandDisplay) {
  // A string_view cannot be made from a null pointer, so unset becomes empty, and both lead to the
  // default. Names match exactly: "X11" raises the error.
  const std::string_view name = forced != nullptr ? forced : "";
  if (name == "x11") return Backend::X11;
  if (name == "wayland") return Backend::Wayland;
  if (!name.empty()) {
    throw toolkit::ToolkitError(
        toolkit::ErrorKind::ToolkitFailure,
        "PEEKSTRIP_BACKEND is \"" + std::string(name) + "\"; it must be x11 or wayland");
  }
  // An empty WAYLAND_DISPLAY counts as unset and gives X11.
  const bool compositor = waylandDisplay != nullptr && *waylandDisplay != '\0';
  return compositor ? Backend::WaylandIfOffered : Backend::X11;
}

std::string NoLayerShellNorX(std::string_view waylandDisplay, std::string_view xDisplay,
                             std::string_view xError) {
  std::string line =
      "the Wayland compositor \"" + std::string(waylandDisplay) + "\" offers no layer shell, and ";
  if (xDisplay.empty()) {
    return line +
           "DISPLAY is not set for its Xwayland; start the compositor with Xwayland, or use one "
           "that offers the layer shell";
  }
  return line + std::string(xError);
}

}  // namespace choice
