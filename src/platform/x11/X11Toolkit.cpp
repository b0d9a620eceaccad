#include "platform/x11/X11Toolkit.h"

#include "platform/posix/UserLocale.h"
#include "platform/x11/EventLoop.h"
#include "platform/x11/X11Form.h"
#include "platform/x11/XwaylandServer.h"

namespace x11 {

X11Toolkit::X11Toolkit(const toolkit::AppInfo& app)
    : app_(app),
      connection_(app_),
      screen_(connection_),
      pointerTrust_(IsXwayland(connection_)),
      fonts_(connection_),
      delivery_(app_),
      windowManager_(connection_, screen_, forms_, pointerTrust_),
      locale_(toolkit::LoadLocaleInfo()) {}

std::unique_ptr<toolkit::Form> X11Toolkit::CreateForm(const toolkit::FormLayout& layout) {
  return std::make_unique<X11Form>(
      FormServices{connection_, screen_, fonts_, forms_, delivery_, pointerTrust_}, layout);
}

int X11Toolkit::Run(toolkit::Form& startForm) {
  auto& form = static_cast<X11Form&>(startForm);
  if (!form.Load()) return 1;
  // Override-redirect: the window appears exactly where Load put it.
  form.Show();
  return EventLoop(connection_, screen_, forms_, delivery_, windowManager_).Run();
}

}  // namespace x11
