/*
 * Keeps a control's geometry in pixels, converted once from the layout's twips, and gives access
 * to it and the font size by property name. Get and Set both go through Find, so a name the
 * control does not have raises NoSuchProperty either way. A timer answers only to Left and Top.
 */
#include "ControlProperties.h"

#include <string>

#include "Error.h"
#include "Numbers.h"

namespace toolkit {

ControlProperties::ControlProperties(const ControlLayout& layout, float fontSize,
                                     float twipsPerPixelX, float twipsPerPixelY)
    : kind_(layout.kind),
      left_(layout.left / twipsPerPixelX),
      top_(layout.top / twipsPerPixelY),
      width_(layout.width / twipsPerPixelX),
      height_(layout.height / twipsPerPixelY),
      fontSize_(fontSize) {}

float* ControlProperties::Find(std::string_view name) {
  if (name == "Left") return &left_;
  if (name == "Top") return &top_;
  if (kind_ != ControlKind::Timer) {
    if (name == "Width") return &width_;
    if (name == "Height") return &height_;
    if (name == "FontSize") return &fontSize_;
  }
  throw ToolkitError(ErrorKind::NoSuchProperty, "no property \"" + std::string(name) + "\"");
}

double ControlProperties::Get(std::string_view name) const {
  return *const_cast<ControlProperties*>(this)->Find(name);
}

// The check is made on the value as ToSingle returns it, and before the store, so a refused write
// leaves the old value. Zero is allowed for a size but not for a font.
void ControlProperties::Set(std::string_view name, double value) {
  float* property = Find(name);
  const float stored = ToSingle(value);
  const bool isSize = property == &width_ || property == &height_;
  if ((isSize && stored < 0) || (property == &fontSize_ && !(stored > 0))) {
    throw ToolkitError(ErrorKind::ToolkitFailure,
                       "invalid value " + std::to_string(value) + " for \"" + std::string(name) + "\"");
  }
  *property = stored;
}

}  // namespace toolkit
