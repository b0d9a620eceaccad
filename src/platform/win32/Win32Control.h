#pragma once

#include <string>

#include "platform/win32/ControlHost.h"
#include "toolkit/Controls.h"
#include "toolkit/Layout.h"
#include "toolkit/kit/ControlProperties.h"

namespace win32 {

// What all controls share: a name, the properties by name, and their place on the form. The
// controls are windowless: the form paints them over its persistent image.
class Win32Control : public virtual toolkit::Control {
 public:
  Win32Control(const toolkit::ControlLayout& layout, const toolkit::ControlProperties& properties,
               ControlHost& host)
      : name_(layout.name), properties_(properties), host_(host) {}

  const std::string& Name() const override { return name_; }
  double GetProperty(std::string_view name) const override { return properties_.Get(name); }
  // Repaints where the control was and where it is now.
  void SetProperty(std::string_view name, double value) override;

  // Takes the geometry and font size of the layout again, as the form was built.
  void RestoreProperties(const toolkit::ControlProperties& properties);

  // The client-area pixels the control covers.
  RECT Area() const;
  // Draws the control into a repaint of the form; a timer draws nothing.
  virtual void Paint(HDC) const {}

 protected:
  const toolkit::ControlProperties& Properties() const { return properties_; }
  ControlHost& Host() const { return host_; }

 private:
  std::string name_;
  toolkit::ControlProperties properties_;
  ControlHost& host_;
};

}  // namespace win32
