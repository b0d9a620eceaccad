#include "strip/Startup.h"

#include <cstdint>
#include <string_view>

#include "strip/BevelBorder.h"
#include "strip/Readouts.h"
#include "strip/TickInterval.h"
#include "toolkit/kit/FailureSkipping.h"
#include "toolkit/kit/Numbers.h"

using toolkit::Real;
using toolkit::RoundToInt32;
using toolkit::ToSingle;

namespace {

constexpr double WidthShare = 0.33;  // of the screen width

// Multiplies one property by its factor; the control stores the product at its own precision.
void ScaleProperty(toolkit::Control& control, std::string_view property, Real factor) {
  control.SetProperty(property, (Real(control.GetProperty(property)) * factor).Value());
}

}  // namespace

void RunStartup(StripWindow& window) {
  toolkit::Form& form = window.form;
  toolkit::Screen& screen = window.toolkit.TheScreen();

  // The design size as laid out, width first.
  const std::int32_t designWidth = RoundToInt32(form.Width());
  const std::int32_t designHeight = RoundToInt32(form.Height());

  // One factor for everything, so the strip keeps the design's proportions.
  const Real fx = Real(screen.Width()) * WidthShare / designWidth;
  const Real fy = fx;
  const Real ff = fx < fy ? fx : fy;

  form.SetWidth(ToSingle(designWidth * fx));
  form.SetHeight(ToSingle(designHeight * fy));

  // Top centre, from the width the toolkit actually applied.
  form.SetTop(0);
  form.SetLeft(ToSingle((Real(screen.Width()) - form.Width()) / 2));

  // Controls and drawing in pixels from here on.
  form.SetScaleModePixels();

  // Scale every control; a control without some property has the others scaled all the same.
  for (toolkit::Control* control : form.Controls()) {
    toolkit::SkipOnFailure([&] { ScaleProperty(*control, "Top", fy); });
    toolkit::SkipOnFailure([&] { ScaleProperty(*control, "Height", fy); });
    toolkit::SkipOnFailure([&] { ScaleProperty(*control, "Left", fx); });
    toolkit::SkipOnFailure([&] { ScaleProperty(*control, "Width", fx); });
    toolkit::SkipOnFailure([&] { ScaleProperty(*control, "FontSize", ff); });
  }

  // A borderless window gets the bevel in place of a frame.
  if (form.BorderStyle() == 0) DrawBevelBorder(form, window.thinBorder);

  // A build without the Exit button has no way to click it either.
  window.exitButton.SetVisible(!window.hideExitButton);
  window.exitButton.SetEnabled(!window.hideExitButton);
  WriteVersion(window);

  // Ticks arrive through the event loop, so none runs before this handler has returned.
  window.clockTimer.SetInterval(TickIntervalMs);
  window.clockTimer.SetEnabled(true);

  // The state starts over; HideDelay keeps the zero it was created with.
  StripState& state = window.state;
  state.TopMostCountdown = 1;
  state.SlideOffset = 0;
  state.HomeTop = RoundToInt32(form.Top());
  state.MouseOver = false;
}
