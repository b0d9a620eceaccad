#include "strip/Startup.h"

#include <cstdint>
#include <string_view>

#include "strip/BevelBorder.h"
#include "strip/Readouts.h"
#include "toolkit/kit/FailureSkipping.h"
#include "toolkit/kit/Numbers.h"

using toolkit::Real;
using toolkit::RoundToInt32;
using toolkit::ToSingle;

namespace {

constexpr double WidthShare = 0.33;  // of the screen width
constexpr std::int32_t TickIntervalMs = 30;

// Multiplies one property by its factor; the control stores the product at its own precision.
void ScaleProperty(toolkit::Control& control, std::string_view property, Real factor) {
  control.SetProperty(property, (Real(control.GetProperty(property)) * factor).Value());
}

}  // namespace

void RunStartup(StripWindow& window) {
  toolkit::Form& form = window.form;
  toolkit::Screen& screen = window.toolkit.TheScreen();

  // 1. The design size, width first.
  const std::int32_t designWidth = RoundToInt32(form.Width());
  const std::int32_t designHeight = RoundToInt32(form.Height());

  // 2-3. One factor for everything, so the strip keeps the design's proportions.
  const Real fx = Real(screen.Width()) * WidthShare / designWidth;
  const Real fy = fx;
  const Real ff = fx < fy ? fx : fy;

  // 4. Resize.
  form.SetWidth(ToSingle(designWidth * fx));
  form.SetHeight(ToSingle(designHeight * fy));

  // 5. Top centre, from the width the toolkit actually applied.
  form.SetTop(0);
  form.SetLeft(ToSingle((Real(screen.Width()) - form.Width()) / 2));

  // 6. Controls and drawing in pixels from here on.
  form.SetScaleModePixels();

  // 7. Scale every control; a control without some property has the others scaled all the same.
  for (toolkit::Control* control : form.Controls()) {
    toolkit::SkipOnFailure([&] { ScaleProperty(*control, "Top", fy); });
    toolkit::SkipOnFailure([&] { ScaleProperty(*control, "Height", fy); });
    toolkit::SkipOnFailure([&] { ScaleProperty(*control, "Left", fx); });
    toolkit::SkipOnFailure([&] { ScaleProperty(*control, "Width", fx); });
    toolkit::SkipOnFailure([&] { ScaleProperty(*control, "FontSize", ff); });
  }

  // 8. A borderless window gets the bevel in place of a frame.
  if (form.BorderStyle() == 0) DrawBevelBorder(form, window.thinBorder);

  // 9-10.
  window.exitButtonSwitch();
  WriteVersion(window);

  // 11. Ticks arrive through the event loop, so none runs before this handler has returned.
  window.clockTimer.SetInterval(TickIntervalMs);
  window.clockTimer.SetEnabled(true);

  // 12. HideDelay keeps the zero it was created with.
  StripState& state = window.state;
  state.TopMostCountdown = 1;
  state.SlideOffset = 0;
  state.HomeTop = RoundToInt32(form.Top());
  state.MouseOver = false;
}
