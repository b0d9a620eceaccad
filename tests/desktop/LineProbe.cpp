// A window of known lines, drawn through the X11 toolkit as the strip draws its border, for
// the desktop tests to read back pixel by pixel. It runs until it is ended.
#include <cstdio>

#include "toolkit/PlatformToolkit.h"
#include "toolkit/kit/Colours.h"

namespace {

constexpr toolkit::AppInfo ProbeInfo{"peekstrip_line_probe", 1, 0, 0};

toolkit::FormLayout ProbeLayout() {
  toolkit::FormLayout layout;
  layout.name = "ProbeForm";
  layout.title = "line probe";
  layout.backColour = 0x00302010;  // red 16, green 32, blue 48
  layout.width = 200 * 15;         // 200 x 100 pixels at 96 dpi
  layout.height = 100 * 15;
  return layout;
}

}  // namespace

int main() {
  try {
    const auto toolkit = toolkit::CreatePlatformToolkit(ProbeInfo);
    const auto form = toolkit->CreateForm(ProbeLayout());
    toolkit::Form& probe = *form;
    probe.OnLoad([&probe] {
      probe.SetScaleModePixels();
      const std::uint32_t white = 0x00FFFFFF;
      probe.Line(10, 10, 20, 10, white);      // rightwards
      probe.Line(30, 20, 30, 10, white);      // upwards
      probe.Line(40, 10, 50, 20, white);      // diagonal
      probe.Line(60.5, 30, 70.5, 30, white);  // halves round to even: 60 to 70
      probe.Line(81.5, 30, 83.5, 30, white);  // 82 to 84
      probe.Line(10, 50, 20, 50, toolkit::SystemColour(toolkit::COLOR_3DDKSHADOW));
    });
    return toolkit->Run(probe);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", ProbeInfo.exeName, error.what());
    return 1;
  }
}
