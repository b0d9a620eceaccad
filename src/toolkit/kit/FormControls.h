#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "toolkit/Layout.h"
#include "toolkit/kit/Colours.h"
#include "toolkit/kit/ControlLookup.h"
#include "toolkit/kit/ControlProperties.h"
#include "toolkit/kit/DrawnButton.h"
#include "toolkit/kit/DrawnControl.h"
#include "toolkit/kit/DrawnLabel.h"
#include "toolkit/kit/DrawnTimer.h"
#include "toolkit/kit/HandlerDelivery.h"

namespace toolkit {

// The controls of a form that its backend draws itself, in layout order; its event loop runs
// the timers.
class FormControls {
 public:
  FormControls() = default;
  // Builds every control of the layout at the screen's twips per pixel; `formBack` is the form's
  // background colour, which opaque labels paint.
  FormControls(const FormLayout& layout, float twipsPerPixelX, float twipsPerPixelY, Rgb formBack,
               ControlHost& host, HandlerDelivery& delivery) {
    for (const ControlLayout& control : layout.controls) {
      const ControlProperties properties(control, layout.fontSize, twipsPerPixelX, twipsPerPixelY);
      switch (control.kind) {
        case ControlKind::Label:
          all_.push_back(std::make_unique<DrawnLabel>(control, properties, host, formBack));
          break;
        case ControlKind::Button: {
          auto button = std::make_unique<DrawnButton>(control, properties, host, delivery);
          buttons_.push_back(button.get());
          all_.push_back(std::move(button));
          break;
        }
        case ControlKind::Timer: {
          auto timer = std::make_unique<DrawnTimer>(control, properties, host, delivery);
          timers_.push_back(timer.get());
          all_.push_back(std::move(timer));
          break;
        }
      }
    }
  }

  const std::vector<std::unique_ptr<DrawnControl>>& All() const { return all_; }
  std::vector<Control*> Pointers() const { return ControlPointers(all_); }
  const std::vector<DrawnTimer*>& Timers() const { return timers_; }

  Label& LabelNamed(std::string_view name) const { return FindControl<DrawnLabel>(all_, name); }
  Button& ButtonNamed(std::string_view name) const { return FindControl<DrawnButton>(all_, name); }
  Timer& TimerNamed(std::string_view name) const { return FindControl<DrawnTimer>(all_, name); }

  // Takes the geometry and font sizes of the layout the controls were built from again.
  void Restore(const FormLayout& layout, float twipsPerPixelX, float twipsPerPixelY) {
    for (std::size_t i = 0; i < all_.size(); ++i) {
      all_[i]->RestoreProperties(
          ControlProperties(layout.controls[i], layout.fontSize, twipsPerPixelX, twipsPerPixelY));
    }
  }

  // The first mouse button, at a point of the form.
  void Press(int x, int y) const {
    for (DrawnButton* button : buttons_) button->Press(x, y);
  }
  void Drag(int x, int y) const {
    for (DrawnButton* button : buttons_) button->Drag(x, y);
  }
  void Release(int x, int y) const {
    for (DrawnButton* button : buttons_) button->Release(x, y);
  }

 private:
  std::vector<std::unique_ptr<DrawnControl>> all_;
  std::vector<DrawnButton*> buttons_;
  std::vector<DrawnTimer*> timers_;
};

}  // namespace toolkit
