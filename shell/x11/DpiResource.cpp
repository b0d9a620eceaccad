/*
 * Reads the Xft.dpi setting out of an X resource string, and returns nothing when it is absent or
 * not a finite number above zero.
 */
#include "DpiResource.h"

#include <X11/Xlib.h>
#include <X11/Xresource.h>

#include <charconv>
#include <cmath>
#include <cstring>

namespace x11 {

std::optional<double> XftDpi(const std::string& resources) {
  XrmInitialize();
  XrmDatabase database = XrmGetStringDatabase(resources.c_str());
  if (database == nullptr) return std::nullopt;
  char* type = nullptr;
  XrmValue value{};
  std::optional<double> dpi;
  if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr != nullptr) {
    // from_chars ignores the user's locale, which may write decimals with a comma.
    const char* text = value.addr;
    const char* end = text + std::strlen(text);
    while (text < end && *text == ' ') ++text;
    double parsed = 0;
    const auto result = std::from_chars(text, end, parsed);
    // from_chars accepts "inf" and stops at the first character it cannot use, so "96 " still
    // gives 96.
    if (result.ec == std::errc() && std::isfinite(parsed) && parsed > 0) dpi = parsed;
  }
  // The value's text belongs to the database, so this waits until parsing is done.
  XrmDestroyDatabase(database);
  return dpi;
}

}  // namespace x11
