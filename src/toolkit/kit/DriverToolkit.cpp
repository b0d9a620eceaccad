#include "toolkit/kit/DriverToolkit.h"

#include <utility>

namespace toolkit {

DriverToolkit::DriverToolkit(const AppInfo& app, const Connect& connect,
                             std::unique_ptr<Clock> clock, LocaleInfo locale)
    : app_(app), driver_(connect(app_)), clock_(std::move(clock)), locale_(std::move(locale)) {}

std::unique_ptr<Form> DriverToolkit::CreateForm(const FormLayout& layout) {
  return std::make_unique<DrawnForm>(FormServices{*driver_, snapshot_, delivery_, slot_}, layout);
}

bool DriverToolkit::Start(Form& startForm) {
  auto& form = static_cast<DrawnForm&>(startForm);
  if (!form.Load()) return false;
  form.Show();
  return true;
}

int DriverToolkit::Run(Form& startForm) {
  return Start(startForm) ? loop_.Run() : 1;
}

}  // namespace toolkit
