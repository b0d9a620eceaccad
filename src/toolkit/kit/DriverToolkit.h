#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <utility>

#include "toolkit/Clock.h"
#include "toolkit/Driver.h"
#include "toolkit/Toolkit.h"
#include "toolkit/kit/DrawnForm.h"
#include "toolkit/kit/DriverUser32.h"
#include "toolkit/kit/EventLoop.h"
#include "toolkit/kit/HandlerDelivery.h"

namespace toolkit {

// The toolkit over a platform's driver, its clock and its user's locale: the program's one form,
// run by the one event loop. The form must be destroyed before it.
class DriverToolkit final : public Toolkit {
 public:
  // Makes the driver with `connect`, given the program's details as the toolkit keeps them;
  // what it raises, this raises.
  using Connect = std::function<std::unique_ptr<Driver>(const AppInfo& app)>;
  DriverToolkit(const AppInfo& app, const Connect& connect, std::unique_ptr<Clock> clock,
                LocaleInfo locale);

  std::unique_ptr<Form> CreateForm(const FormLayout& layout) override;
  int Run(Form& startForm) override;
  // Run's two halves: Start loads the form and shows it, whether its Load succeeded; the loop
  // then runs the program.
  bool Start(Form& startForm);
  EventLoop& Loop() { return loop_; }
  // The program's one form while it has a window, as the toolkit made it; null before and after.
  DrawnForm* TheForm() const { return slot_.Form(); }
  // From now on `watcher` is told of each handler run and each state change whose order among
  // them matters ("ClockTimer_Timer", "ClockTimer.Enabled=false", "MainForm.Unload").
  void WatchDeliveries(std::function<void(std::string_view)> watcher) {
    delivery_.Watch(std::move(watcher));
  }
  toolkit::Screen& TheScreen() override { return screen_; }
  Clock& TheClock() override { return *clock_; }
  WindowManager& User32() override { return user32_; }
  const LocaleInfo& UserLocale() const override { return locale_; }
  const AppInfo& App() const override { return app_; }
  bool ServesAccessible() const override { return driver_->Accessibility().Serving(); }

 private:
  AppInfo app_;
  std::unique_ptr<Driver> driver_;  // first in, last out: the window is the driver's
  std::unique_ptr<Clock> clock_;
  LocaleInfo locale_;
  ScreenSnapshot snapshot_{*driver_};
  TwipsScreen screen_{snapshot_};
  FormSlot slot_;
  HandlerDelivery delivery_{app_};
  PointerReader pointer_{*driver_};
  DriverUser32 user32_{pointer_, slot_};
  EventLoop loop_{*driver_, snapshot_, pointer_, slot_, delivery_};
};

}  // namespace toolkit
