#pragma once

#include <string_view>

#include "toolkit/Layout.h"

namespace toolkit {

// The properties every backend's controls expose by name, with the rules for reading and
// writing them; the backend owns one per control and redraws when a write succeeds. Geometry is
// in pixels of the form's drawing scale, the font size in points.
class ControlProperties {
 public:
  // Geometry from the layout's twips, at the screen's twips per pixel.
  ControlProperties(const ControlLayout& layout, float fontSize, float twipsPerPixelX,
                    float twipsPerPixelY);

  // Raises NoSuchProperty for a name the control's kind does not have: a timer has only Left
  // and Top.
  double Get(std::string_view name) const;
  // Also raises Overflow for a value beyond single precision, and ToolkitFailure for a negative
  // size or a font size that is not positive; the property then keeps its value.
  void Set(std::string_view name, double value);

  float Left() const { return left_; }
  float Top() const { return top_; }
  float Width() const { return width_; }
  float Height() const { return height_; }
  float FontSize() const { return fontSize_; }

 private:
  // The property of that name, const or not as `self` is.
  template <class Self>
  static auto* Find(Self& self, std::string_view name);

  ControlKind kind_;
  float left_;
  float top_;
  float width_;
  float height_;
  float fontSize_;
};

}  // namespace toolkit
