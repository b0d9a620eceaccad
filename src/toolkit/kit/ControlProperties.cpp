/*
 * Keeps a control's geometry and font size as floats reached by name; reads and writes share one
 * lookup, so both accept the same names.
 */
#include "toolkit/kit/ControlProperties.h"

#include <string>

#include "toolkit/kit/Error.h"
#include "toolkit/kit/Numbers.h"

namespace toolkit {

// Twips become pixels here: at 15 twips per pixel, a left of 300 is stored as 20.
ControlProperties::ControlProperties(const ControlLayout& layout, float fontSize,
                                     float twipsPerPixelX, float twipsPerPixelY)
    : kind_(layout.kind),
      left_(layout.left / twipsPerPixelX),
      top_(layout.top / twipsPerPixelY),
      width_(layout.width / twipsPerPixelX),
      height_(layout.height / twipsPerPixelY),
      fontSize_(fontSize) {}

// Deducing Self yields a const pointer for Get and a writable one for Set.
template <class Self>
auto* ControlProperties::Find(Self& self, std::string_view name) {
  if (name == "Left") return &self.left_;
  if (name == "Top") return &self.top_;
  if (self.kind_ != ControlKind::Timer) {
    if (name == "Width") return &self.width_;
    if (name == "Height") return &self.height_;
    if (name == "FontSize") return &self.fontSize_;
  }
  throw ToolkitError(ErrorKind::NoSuchProperty, "no property \"" + std::string(name) + "\"");
}

double ControlProperties::Get(std::string_view name) const {
  return *Find(*this, name);
}

void ControlProperties::Set(std::string_view name, double value) {
  float* property = Find(*this, name);
  const float stored = ToSingle(value);
  const bool isSize = property == &width_ || property == &height_;
  // Checked before the store, so a refused value leaves the old one. A size may be zero, a font
  // size may not.
  if ((isSize && stored < 0) || (property == &fontSize_ && !(stored > 0))) {
    throw ToolkitError(ErrorKind::ToolkitFailure, "invalid value " + std::to_string(value) +
                                                      " for \"" + std::string(name) + "\"");
  }
  *property = stored;
}

}  // namespace toolkit
