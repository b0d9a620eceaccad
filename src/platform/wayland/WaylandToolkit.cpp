/*
 * Owns what the forms share, such as the connection, screen and delivery, creates forms on it and
 * runs the program from the start form's Load to the event loop's end.
 */
#include "platform/wayland/WaylandToolkit.h"

#include "platform/posix/UserLocale.h"
#include "platform/wayland/WaylandEventLoop.h"
#include "platform/wayland/WaylandForm.h"
#include "toolkit/kit/Error.h"

namespace wayland {

WaylandToolkit::WaylandToolkit(const toolkit::AppInfo& app,
                               std::unique_ptr<WaylandConnection> connection)
    : app_(app),
      connection_(std::move(connection)),
      screen_(ProbeOutput(*connection_)),
      delivery_(app_),
      pointer_(*connection_, screen_, forms_, notices_),
      windowManager_(pointer_, forms_),
      locale_(posix::LoadLocaleInfo()) {}

std::unique_ptr<toolkit::Form> WaylandToolkit::CreateForm(const toolkit::FormLayout& layout) {
  return std::make_unique<WaylandForm>(
      FormServices{*connection_, screen_, fonts_, forms_, delivery_, notices_}, layout,
      nextHandle_++);
}

int WaylandToolkit::Run(toolkit::Form& startForm) {
  // Unchecked cast: the start form must be one that CreateForm made.
  auto& form = static_cast<WaylandForm&>(startForm);
  // A failed Load handler ends the run with 1 before Show is tried.
  if (!form.Load()) return 1;
  try {
    form.Show();
  } catch (const toolkit::ToolkitError& error) {
    // The failure is reported here and becomes an exit code, so it does not reach the caller as an
    // exception.
    delivery_.ToolkitFailed(error);
    return 1;
  }
  return WaylandEventLoop(*connection_, screen_, forms_, delivery_, notices_).Run();
}

}  // namespace wayland
