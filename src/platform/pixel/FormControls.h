#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/pixel/PixelButton.h"
#include "platform/pixel/PixelControl.h"
#include "platform/pixel/PixelLabel.h"
#include "platform/pixel/PixelTimer.h"
#include "platform/posix/HandlerDelivery.h"
#include "toolkit/Layout.h"
#include "toolkit/kit/Colours.h"
#include "toolkit/kit/ControlLookup.h"
#include "toolkit/kit/ControlProperties.h"

namespace pixel {

// The controls of a form that its backend draws itself, in layout order; its event loop runs
// the timers.
class FormControls {
 public:
  FormControls() = default;
  // Builds every control of the layout at the screen's twips per pixel; `formBack` is the form's
  // background colour, which opaque labels paint.
  FormControls(const toolkit::FormLayout& layout, float twipsPerPixelX, float twipsPerPixelY,
               toolkit::Rgb formBack, ControlHost& host, toolkit::HandlerDelivery& delivery) {
    for (const toolkit::ControlLayout& control : layout.controls) {
      const toolkit::ControlProperties properties(control, layout.fontSize, twipsPerPixelX,
                                                  twipsPerPixelY);
      switch (control.kind) {
        case toolkit::ControlKind::Label:
          all_.push_back(std::make_unique<PixelLabel>(control, properties, host, formBack));
          break;
        case toolkit::ControlKind::Button: {
          auto button = std::make_unique<PixelButton>(control, properties, host, delivery);
          buttons_.push_back(button.get());
          all_.push_back(std::move(button));
          break;
        }
        case toolkit::ControlKind::Timer: {
          auto timer = std::make_unique<PixelTimer>(control, properties, host, delivery);
          timers_.push_back(timer.get());
          all_.push_back(std::move(timer));
          break;
        }
      }
    }
  }

  const std::vector<std::unique_ptr<PixelControl>>& All() const { return all_; }
  std::vector<toolkit::Control*> Pointers() const { return toolkit::ControlPointers(all_); }
  const std::vector<PixelTimer*>& Timers() const { return timers_; }

  toolkit::Label& LabelNamed(std::string_view name) const {
    return toolkit::FindControl<PixelLabel>(all_, name);
  }
  toolkit::Button& ButtonNamed(std::string_view name) const {
    return toolkit::FindControl<PixelButton>(all_, name);
  }
  toolkit::Timer& TimerNamed(std::string_view name) const {
    return toolkit::FindControl<PixelTimer>(all_, name);
  }

  // Takes the geometry and font sizes of the layout the controls were built from again.
  void Restore(const toolkit::FormLayout& layout, float twipsPerPixelX, float twipsPerPixelY) {
    for (std::size_t i = 0; i < all_.size(); ++i) {
      all_[i]->RestoreProperties(toolkit::ControlProperties(layout.controls[i], layout.fontSize,
                                                            twipsPerPixelX, twipsPerPixelY));
    }
  }

  // The first mouse button, at a point of the form.
  void Press(int x, int y) const {
    for (PixelButton* button : buttons_) button->Press(x, y);
  }
  void Drag(int x, int y) const {
    for (PixelButton* button : buttons_) button->Drag(x, y);
  }
  void Release(int x, int y) const {
    for (PixelButton* button : buttons_) button->Release(x, y);
  }

 private:
  std::vector<std::unique_ptr<PixelControl>> all_;
  std::vector<PixelButton*> buttons_;
  std::vector<PixelTimer*> timers_;
};

}  // namespace pixel
