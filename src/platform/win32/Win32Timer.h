#pragma once

#include <cstdint>
#include <functional>

#include "platform/win32/Win32Control.h"

namespace win32 {

// A timer on the system's timer of the form's window: WM_TIMER with the timer's id brings its
// Timer event.
class Win32Timer : public Win32Control, public toolkit::Timer {
 public:
  Win32Timer(const toolkit::ControlLayout& layout, const toolkit::ControlProperties& properties,
             ControlHost& host, UINT_PTR id);

  std::int32_t Interval() const override { return interval_; }
  void SetInterval(std::int32_t milliseconds) override;
  bool Enabled() const override { return enabled_; }
  void SetEnabled(bool enabled) override;
  void OnTimer(std::function<void()> handler) override { onTimer_ = std::move(handler); }
  // Every tick runs: the message queue brings no word of pointer motion over other windows.
  void OnRest(std::function<std::int32_t(std::int64_t)>,
              std::function<void(std::int32_t)>) override {}

  UINT_PTR Id() const { return id_; }
  // Starts a new interval when it should run, on a window that exists.
  void Restart();
  void Fire();

 private:
  UINT_PTR id_;
  std::int32_t interval_;
  bool enabled_;
  std::function<void()> onTimer_;
};

}  // namespace win32
