#pragma once

#include <functional>
#include <string>

#include "toolkit/kit/DrawnControl.h"
#include "toolkit/kit/HandlerDelivery.h"
#include "toolkit/kit/PushButtonPress.h"

namespace toolkit {

// A push button with a raised 3D edge, painted in its own face colour. It is pressed with the
// first mouse button and clicks when released over it, by the one push-button rule.
class DrawnButton : public DrawnControl, public Button {
 public:
  DrawnButton(const ControlLayout& layout, const ControlProperties& properties, ControlHost& host,
              HandlerDelivery& delivery);

  const std::string& Caption() const { return caption_; }
  bool Visible() const override { return visible_; }
  void SetVisible(bool visible) override;
  bool Enabled() const override { return enabled_; }
  void SetEnabled(bool enabled) override;
  void OnClick(std::function<void()> handler) override { onClick_ = std::move(handler); }

  void Paint(PixelPainter& painter) const override;
  std::optional<TextRoom> Room(const ScreenMetrics& screen) const override;

  // The first mouse button, at a point of the form.
  void Press(int x, int y);
  void Drag(int x, int y);
  void Release(int x, int y);
  // Assistive technology pressed it: a click, as a press and release over it would be.
  void Invoke();

 private:
  bool Clickable() const { return visible_ && enabled_; }

  std::string caption_;
  Rgb face_;
  HandlerDelivery& delivery_;
  std::function<void()> onClick_;
  bool visible_ = true;
  bool enabled_ = true;
  PushButtonPress press_;
};

}  // namespace toolkit
