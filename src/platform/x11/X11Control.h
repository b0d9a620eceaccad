#pragma once

#include <string>
#include <string_view>

#include "platform/x11/FramePainter.h"
#include "platform/x11/PixelGeometry.h"
#include "toolkit/Controls.h"
#include "toolkit/Layout.h"
#include "toolkit/kit/ControlProperties.h"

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
             ControlHost& host);

  const std::string& Name() const override { return name_; }
  double GetProperty(std::string_view name) const override { return properties_.Get(name); }
  void SetProperty(std::string_view name, double value) override;

  // Takes the geometry and font size of the layout again, as the form was built.
  void RestoreProperties(const toolkit::ControlProperties& properties);

  // The pixels the control covers on the form; none for a timer. Kept from the last change of
  // a property, since every repaint asks every control.
  const PixelRect& Area() const { return area_; }
  // Paints the control over the frame; the painter is clipped to the area being repainted.
  virtual void Paint(FramePainter& painter) const = 0;

 protected:
  float FontSize() const { return properties_.FontSize(); }
  void Redraw() { host_.Redraw(area_); }

 private:
  PixelRect AreaOfProperties() const;

  std::string name_;
  toolkit::ControlProperties properties_;
  ControlHost& host_;
  PixelRect area_;
};

}  // namespace x11
