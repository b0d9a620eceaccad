#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/win32/SystemClock.h"
#include "platform/win32/User32.h"
#include "platform/win32/Win32Screen.h"
#include "toolkit/Toolkit.h"

namespace win32 {

// The Windows backend: forms on popup tool windows, the system's message loop, timers, clock,
// cursor and locale.
class Win32Toolkit : public toolkit::Toolkit {
 public:
  explicit Win32Toolkit(const toolkit::AppInfo& app);

  std::unique_ptr<toolkit::Form> CreateForm(const toolkit::FormLayout& layout) override;
  int Run(toolkit::Form& startForm) override;
  toolkit::Screen& TheScreen() override { return screen_; }
  // The same screen, for the forms to put a display change in force.
  Win32Screen& SystemScreen() { return screen_; }
  toolkit::Clock& TheClock() override { return clock_; }
  toolkit::WindowManager& User32() override { return user32_; }
  const toolkit::LocaleInfo& UserLocale() const override { return locale_; }
  const toolkit::AppInfo& App() const override { return app_; }

  // Runs a handler; after the first one that leaves an error, the loop ends with status 1 and
  // no further handler runs.
  void Deliver(const std::string& object, const char* event, const std::function<void()>& handler);
  // Forms tell the toolkit they came and went: with none left the loop ends with status 0.
  void FormCreated() { ++forms_; }
  void FormDestroyed();

 private:
  toolkit::AppInfo app_;
  Win32Screen screen_;
  SystemClock clock_;
  win32::User32 user32_;
  toolkit::LocaleInfo locale_;
  int forms_ = 0;
  bool failed_ = false;
};

}  // namespace win32
