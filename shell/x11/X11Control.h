#pragma once

#include <string>
#include <string_view>

#include "ControlProperties.h"
#include "Controls.h"
#include "FramePainter.h"
#include "Layout.h"
#include "PixelGeometry.h"

namespace x11 {

// The form, as its controls see it.
class ControlHost {
 public:
  // Repaints an area of the frame from the persistent image and the controls, and shows it.
  virtual void Redraw(const PixelRect& area) = 0;

 protected:
  ~ControlHost() = default;
};

// What every control of this backend shares: its name, its properties and its place on the
// form, which it repaints when a property changes.
class X11Control : public virtual toolkit::Control {
 public:
  X11Control(const toolkit::ControlLayout& layout, const toolkit::ControlProperties& properties,
             ControlHost& host)
      : name_(layout.name), properties_(properties), host_(host) {}

  const std::string& Name() const override { return name_; }
  double GetProperty(std::string_view name) const override { return properties_.Get(name); }
  void SetProperty(std::string_view name, double value) override;

  // The pixels the control covers on the form; none for a timer.
  PixelRect Area() const;
  // Paints the control over the frame; the painter is clipped to the area being repainted.
  virtual void Paint(FramePainter& painter) const = 0;

 protected:
  float FontSize() const { return properties_.FontSize(); }
  void Redraw() { host_.Redraw(Area()); }

 private:
  std::string name_;
  toolkit::ControlProperties properties_;
  ControlHost& host_;
};

}  // namespace x11
