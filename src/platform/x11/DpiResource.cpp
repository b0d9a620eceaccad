#include "platform/x11/DpiResource.h"

#include <X11/Xlib.h>
#include <X11/Xresource.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

// Xlib's None is a macro, and nothing here means it.
#undef None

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

// A resource of the database, Xft.<name>; none when it is not set.
const char* XftValue(XrmDatabase database, const char* name, const char* className) {
  char* type = nullptr;
  XrmValue value{};
  const std::string fullName = std::string("Xft.") + name;
  const std::string fullClass = std::string("Xft.") + className;
  if (!XrmGetResource(database, fullName.c_str(), fullClass.c_str(), &type, &value)) {
    return nullptr;
  }
  return value.addr;
}

// A boolean as fontconfig reads one: by its first letter (true, yes, 1; false, no, 0), or "on"
// and "off".
std::optional<bool> BoolValue(const char* text) {
  if (text == nullptr) return std::nullopt;
  switch (text[0]) {
    case 't':
    case 'T':
    case 'y':
    case 'Y':
    case '1':
      return true;
    case 'f':
    case 'F':
    case 'n':
    case 'N':
    case '0':
      return false;
    case 'o':
    case 'O':
      if (text[1] == 'n' || text[1] == 'N') return true;
      if (text[1] == 'f' || text[1] == 'F') return false;
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

// An integer setting as Xft reads one: one of its named constants, else a number.
std::optional<long> IntegerValue(const char* text, std::initializer_list<const char*> names) {
  if (text == nullptr) return std::nullopt;
  long index = 0;
  for (const char* name : names) {
    if (std::strcmp(text, name) == 0) return index;
    ++index;
  }
  char* end = nullptr;
  const long number = std::strtol(text, &end, 0);
  if (end == text) return std::nullopt;
  return number;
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

pango::TextRendering XftRendering(const std::string& resources) {
  using Subpixel = pango::TextRendering::Subpixel;
  using Hinting = pango::TextRendering::Hinting;
  pango::TextRendering rendering;
  if (resources.empty()) return rendering;
  XrmInitialize();
  XrmDatabase database = XrmGetStringDatabase(resources.c_str());
  if (database == nullptr) return rendering;
  rendering.antialias = BoolValue(XftValue(database, "antialias", "Antialias"));
  // fontconfig's numbers: unknown, rgb, bgr, vrgb, vbgr, none.
  switch (IntegerValue(XftValue(database, "rgba", "Rgba"),
                       {"unknown", "rgb", "bgr", "vrgb", "vbgr", "none"})
              .value_or(-1)) {
    case 1:
      rendering.subpixel = Subpixel::Rgb;
      break;
    case 2:
      rendering.subpixel = Subpixel::Bgr;
      break;
    case 3:
      rendering.subpixel = Subpixel::Vrgb;
      break;
    case 4:
      rendering.subpixel = Subpixel::Vbgr;
      break;
    case 5:
      rendering.subpixel = Subpixel::None;
      break;
    default:
      // "unknown" says nothing of the screen: fontconfig's own setting stands.
      break;
  }
  switch (IntegerValue(XftValue(database, "hintstyle", "Hintstyle"),
                       {"hintnone", "hintslight", "hintmedium", "hintfull"})
              .value_or(-1)) {
    case 0:
      rendering.hinting = Hinting::None;
      break;
    case 1:
      rendering.hinting = Hinting::Slight;
      break;
    case 2:
      rendering.hinting = Hinting::Medium;
      break;
    case 3:
      rendering.hinting = Hinting::Full;
      break;
    default:
      break;
  }
  if (BoolValue(XftValue(database, "hinting", "Hinting")) == false) {
    rendering.hinting = Hinting::None;
  }
  XrmDestroyDatabase(database);
  return rendering;
}

}  // namespace x11
