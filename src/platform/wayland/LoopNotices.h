#pragma once

#include <functional>

namespace wayland {

// What the compositor's events tell the event loop while it runs. The pointer, the forms and
// the outputs say it as the event comes in, before the event takes effect.
class LoopNotices {
 public:
  // Until the loop listens (and after it stops), notices go nowhere.
  void Listen(std::function<void()> eventArrived, std::function<void()> screenChanged) {
    eventArrived_ = std::move(eventArrived);
    screenChanged_ = std::move(screenChanged);
  }

  // An event for the strip: a resting timer resumes, and the ticks it passed over take effect
  // before the event's own.
  void EventArrived() const {
    if (eventArrived_) eventArrived_();
  }
  // The outputs changed, or the compositor closed a form's surface: the screen is read again
  // once the changes settle.
  void ScreenChanged() const {
    if (screenChanged_) screenChanged_();
  }

 private:
  std::function<void()> eventArrived_;
  std::function<void()> screenChanged_;
};

}  // namespace wayland
