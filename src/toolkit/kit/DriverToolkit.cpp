/*
 * Makes the form over the connected driver, then loads it, shows it and hands control to the event
 * loop.
 */
#include "toolkit/kit/DriverToolkit.h"

#include <utility>

#include "toolkit/kit/Error.h"

namespace toolkit {

// app_ is declared before driver_, so connect receives the finished member copy, not the caller's
// argument.
DriverToolkit::DriverToolkit(const AppInfo& app, const Connect& connect,
                             std::unique_ptr<Clock> clock, LocaleInfo locale)
    : app_(app), driver_(connect(app_)), clock_(std::move(clock)), locale_(std::move(locale)) {}

std::unique_ptr<Form> DriverToolkit::CreateForm(const FormLayout& layout) {
  return std::make_unique<DrawnForm>(FormServices{*driver_, snapshot_, delivery_, slot_}, layout);
}

bool DriverToolkit::Start(Form& startForm) {
  DrawnForm* form = slot_.Form();
  if (form != &startForm) {
    throw ToolkitError(ErrorKind::ToolkitFailure, "the start form has no window of this toolkit");
  }
  if (!form->Load()) return false;
  form->Show();
  return true;
}

int DriverToolkit::Run(Form& startForm) {
  // A failed Load skips the loop and gives 1, as a handler's error does.
  return Start(startForm) ? loop_.Run() : 1;
}

}  // namespace toolkit
