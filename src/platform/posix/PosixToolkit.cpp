#include "platform/posix/PosixToolkit.h"

#include "platform/posix/UserLocale.h"
#include "toolkit/kit/EventLoop.h"

namespace toolkit {

PosixToolkit::PosixToolkit(const AppInfo& app, const Connect& connect)
    : app_(app), driver_(connect(app_)), delivery_(app_), locale_(LoadLocaleInfo()) {}

std::unique_ptr<Form> PosixToolkit::CreateForm(const FormLayout& layout) {
  return std::make_unique<DrawnForm>(FormServices{*driver_, delivery_, forms_}, layout);
}

int PosixToolkit::Run(Form& startForm) {
  auto& form = static_cast<DrawnForm&>(startForm);
  if (!form.Load()) return 1;
  form.Show();
  return EventLoop(*driver_, forms_, delivery_).Run();
}

}  // namespace toolkit
