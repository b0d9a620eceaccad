#pragma once

#include <string>
#include <string_view>

#include "toolkit/Controls.h"
#include "toolkit/Layout.h"
#include "toolkit/kit/ControlProperties.h"
#include "toolkit/kit/PixelGeometry.h"
#include "toolkit/kit/PixelPainter.h"

namespace pixel {

// The form, as its controls see it.
class ControlHost {
 public:
  // Something in `area` of the form looks different: the host repaints at least that much.
  virtual void Redraw(const toolkit::PixelRect& area) = 0;

 protected:
  ~ControlHost() = default;
};

// What every control that the backend draws itself shares: its name, its properties and its
// place on the form, which it repaints when a property changes.
class PixelControl : public virtual toolkit::Control {
 public:
  PixelControl(const toolkit::ControlLayout& layout, const toolkit::ControlProperties& properties,
               ControlHost& host);

  const std::string& Name() const override { return name_; }
  double GetProperty(std::string_view name) const override { return properties_.Get(name); }
  void SetProperty(std::string_view name, double value) override;

  // Takes the geometry and font size of the layout again, as the form was built.
  void RestoreProperties(const toolkit::ControlProperties& properties);

  // Where the control lies on the form, fractional as its properties say. Its text is placed
  // in this box, so that a surface whose pixels are finer than the form's rounds it on them.
  const toolkit::ControlBox& Box() const { return box_; }
  // The pixels the control covers on the form; none for a timer. Both are kept from the last
  // change of a property, since every repaint asks every control.
  const toolkit::PixelRect& Area() const { return area_; }
  // Paints the control over the form's background; the painter is clipped to what is repainted.
  virtual void Paint(toolkit::PixelPainter& painter) const = 0;

 protected:
  float FontSize() const { return properties_.FontSize(); }
  void Redraw() { host_.Redraw(area_); }

 private:
  // Takes the box and the area from the properties.
  void Place();

  std::string name_;
  toolkit::ControlProperties properties_;
  ControlHost& host_;
  toolkit::ControlBox box_;
  toolkit::PixelRect area_;
};

}  // namespace pixel
