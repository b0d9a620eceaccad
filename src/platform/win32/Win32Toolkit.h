#pragma once

#include <memory>

#include "platform/win32/SystemClock.h"
#include "platform/win32/Win32Driver.h"
#include "platform/win32/Win32Screen.h"
#include "toolkit/Toolkit.h"
#include "toolkit/kit/DrawnForm.h"
#include "toolkit/kit/DriverUser32.h"
#include "toolkit/kit/EventLoop.h"
#include "toolkit/kit/HandlerDelivery.h"

namespace win32 {

// The toolkit's forms on Windows, through the Win32 driver and the toolkit's event loop. Forms
// must be destroyed before it.
class Win32Toolkit : public toolkit::Toolkit {
 public:
  // The screen's figures come from `measure`.
  explicit Win32Toolkit(const toolkit::AppInfo& app, ScreenMeasure measure = MeasureScreen);

  std::unique_ptr<toolkit::Form> CreateForm(const toolkit::FormLayout& layout) override;
  int Run(toolkit::Form& startForm) override;
  // Run's two halves: Start loads the form and shows it, whether its Load succeeded; the loop
  // then runs the program.
  bool Start(toolkit::Form& startForm);
  toolkit::EventLoop& Loop() { return loop_; }
  toolkit::Screen& TheScreen() override { return screen_; }
  toolkit::Clock& TheClock() override { return clock_; }
  toolkit::WindowManager& User32() override { return user32_; }
  const toolkit::LocaleInfo& UserLocale() const override { return locale_; }
  const toolkit::AppInfo& App() const override { return app_; }

 private:
  toolkit::AppInfo app_;
  Win32Driver driver_;  // first in, last out: every window is the driver's
  toolkit::DriverScreen screen_{driver_};
  toolkit::FormSlot slot_;
  toolkit::HandlerDelivery delivery_;
  SystemClock clock_;
  toolkit::DriverUser32 user32_{driver_, slot_};
  toolkit::LocaleInfo locale_;
  toolkit::EventLoop loop_{driver_, slot_, delivery_};
};

}  // namespace win32
