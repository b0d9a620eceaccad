// The program's own parts first: Xlib's macros (None, Bool) would rename some of their words.
#include "form/MainForm.h"
#include "resources/Version.h"
#include "toolkit/kit/DrawnForm.h"
#include "toolkit/kit/PixelGeometry.h"
#include "unit/HeadlessPlatform.h"

#include "StripLayout.h"

namespace desktop {

StripLayout::StripLayout(int screenWidth, int screenHeight, double dpi)
    : screenWidth_(screenWidth), screenHeight_(screenHeight) {
  const auto twipsPerPixel = static_cast<float>(1440 / dpi);
  HeadlessPlatform toolkit({.widthPixels = screenWidth,
                            .heightPixels = screenHeight,
                            .twipsPerPixelX = twipsPerPixel,
                            .twipsPerPixelY = twipsPerPixel});
  MainForm mainForm(toolkit);
  toolkit.Start(mainForm.Window());
  toolkit::DrawnForm& form = toolkit.Form();
  for (const toolkit::ControlLayout& control : MainForm::Layout().controls) {
    if (control.kind == toolkit::ControlKind::Timer) continue;
    // As every pixel backend covers a control: each edge of its box rounded on its own.
    const toolkit::PixelRect& area = form.ControlNamed(control.name).Area();
    controls_[control.name] = Box{area.x, area.y, area.width, area.height};
  }
}

Box StripLayout::Around(const std::string& first, const std::string& second) const {
  const auto rect = [this](const std::string& name) {
    const Box& box = Control(name);
    return toolkit::PixelRect{box.x, box.y, box.width, box.height};
  };
  const toolkit::PixelRect both = toolkit::Unite(rect(first), rect(second));
  return {both.x, both.y, both.width, both.height};
}

}  // namespace desktop
