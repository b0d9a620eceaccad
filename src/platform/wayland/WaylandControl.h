#pragma once

#include <string>
#include <string_view>

#include "platform/wayland/SurfacePainter.h"
#include "platform/wayland/WaylandGeometry.h"
#include "toolkit/Controls.h"
#include "toolkit/Layout.h"
#include "toolkit/kit/ControlProperties.h"

namespace wayland {

// The form, as its controls see it.
class ControlHost {
 public:
  // Something on the surface looks different: the next frame repaints it.
  virtual void Changed() = 0;

 protected:
  ~ControlHost() = default;
};

// What every control of this backend shares: its name, its properties and its place on the
// form, which changes the frame when a property does.
class WaylandControl : public virtual toolkit::Control {
 public:
  WaylandControl(const toolkit::ControlLayout& layout, const toolkit::ControlProperties& properties,
                 ControlHost& host);

  const std::string& Name() const override { return name_; }
  double GetProperty(std::string_view name) const override { return properties_.Get(name); }
  void SetProperty(std::string_view name, double value) override;

  // Takes the geometry and font size of the layout again, as the form was built.
  void RestoreProperties(const toolkit::ControlProperties& properties);

  // The surface pixels the control covers; none for a timer.
  const PixelRect& Area() const { return area_; }
  // Paints the control over the form's background and lines; the painter is clipped to it.
  virtual void Paint(SurfacePainter& painter) const = 0;

 protected:
  float FontSize() const { return properties_.FontSize(); }
  void Changed() { host_.Changed(); }

 private:
  std::string name_;
  toolkit::ControlProperties properties_;
  ControlHost& host_;
  PixelRect area_;
};

}  // namespace wayland
