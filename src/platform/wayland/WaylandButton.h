#pragma once

#include <functional>
#include <string>

#include "platform/posix/HandlerDelivery.h"
#include "platform/wayland/WaylandControl.h"
#include "toolkit/kit/PushButtonPress.h"

namespace wayland {

// A push button with a raised 3D edge, painted in its own face colour, pressed with the first
// mouse button by the toolkit's one push-button rule.
class WaylandButton : public WaylandControl, public toolkit::Button {
 public:
  WaylandButton(const toolkit::ControlLayout& layout, const toolkit::ControlProperties& properties,
                ControlHost& host, toolkit::HandlerDelivery& delivery);

  bool Visible() const override { return visible_; }
  void SetVisible(bool visible) override;
  bool Enabled() const override { return enabled_; }
  void SetEnabled(bool enabled) override;
  void OnClick(std::function<void()> handler) override { onClick_ = std::move(handler); }

  void Paint(SurfacePainter& painter) const override;

  // The first mouse button, at a point of the surface.
  void Press(int x, int y);
  void Drag(int x, int y);
  void Release(int x, int y);

 private:
  bool Clickable() const { return visible_ && enabled_; }

  std::string caption_;
  toolkit::Rgb face_;
  toolkit::HandlerDelivery& delivery_;
  std::function<void()> onClick_;
  bool visible_ = true;
  bool enabled_ = true;
  toolkit::PushButtonPress press_;
};

}  // namespace wayland
