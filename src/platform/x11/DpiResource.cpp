#include "platform/x11/DpiResource.h"

#include <X11/Xlib.h>
#include <X11/Xresource.h>

#include <cmath>

namespace x11 {
namespace {

// The number at the start of a value: digits with an optional fraction, always with a point
// whatever the user's locale writes; nothing else is a dpi.
std::optional<double> LeadingDecimal(const char* text) {
  while (*text == ' ' || *text == '\t') ++text;
  double value = 0;
  bool digits = false;
  for (; *text >= '0' && *text <= '9'; ++text, digits = true) value = value * 10 + (*text - '0');
  if (*text == '.') {
    double scale = 1;
    for (++text; *text >= '0' && *text <= '9'; ++text, digits = true) {
      scale /= 10;
      value += (*text - '0') * scale;
    }
  }
  if (!digits || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

std::optional<double> XftDpi(const std::string& resources) {
  // Without resources there is nothing to parse, and setting up Xrm's parser is most of the cost.
  if (resources.empty()) return std::nullopt;
  XrmInitialize();
  XrmDatabase database = XrmGetStringDatabase(resources.c_str());
  if (database == nullptr) return std::nullopt;
  char* type = nullptr;
  XrmValue value{};
  std::optional<double> dpi;
  if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr != nullptr) {
    dpi = LeadingDecimal(value.addr);
    if (dpi && *dpi <= 0) dpi.reset();
  }
  XrmDestroyDatabase(database);
  return dpi;
}

}  // namespace x11
