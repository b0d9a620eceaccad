#pragma once

#include <memory>

#include "platform/posix/SystemClock.h"
#include "platform/wayland/FormRegistry.h"
#include "platform/wayland/LoopNotices.h"
#include "platform/wayland/WaylandConnection.h"
#include "platform/wayland/WaylandFonts.h"
#include "platform/wayland/WaylandPointer.h"
#include "platform/wayland/WaylandScreen.h"
#include "platform/wayland/WaylandWindowManager.h"
#include "toolkit/Toolkit.h"
#include "toolkit/kit/HandlerDelivery.h"

namespace wayland {

// The toolkit on a Wayland compositor that offers the layer shell: forms are layer surfaces on
// the output the compositor chooses, which is the screen, and follow it when it changes. Forms must
// be destroyed before it.
class WaylandToolkit : public toolkit::Toolkit {
 public:
  // Raises ToolkitFailure when the compositor gives the strip no output or no font is there.
  WaylandToolkit(const toolkit::AppInfo& app, std::unique_ptr<WaylandConnection> connection);

  std::unique_ptr<toolkit::Form> CreateForm(const toolkit::FormLayout& layout) override;
  int Run(toolkit::Form& startForm) override;
  toolkit::Screen& TheScreen() override { return screen_; }
  toolkit::Clock& TheClock() override { return clock_; }
  toolkit::WindowManager& User32() override { return windowManager_; }
  const toolkit::LocaleInfo& UserLocale() const override { return locale_; }
  const toolkit::AppInfo& App() const override { return app_; }

 private:
  toolkit::AppInfo app_;
  std::unique_ptr<WaylandConnection> connection_;  // first in, last out
  WaylandScreen screen_;
  WaylandFonts fonts_;
  FormRegistry forms_;
  toolkit::HandlerDelivery delivery_;
  LoopNotices notices_;
  WaylandPointer pointer_;
  posix::SystemClock clock_;
  WaylandWindowManager windowManager_;
  toolkit::LocaleInfo locale_;
  toolkit::HWND nextHandle_ = 1;
};

}  // namespace wayland
