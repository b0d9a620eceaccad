#include "strip/Startup.h"

#include <cstdint>
#include <string_view>

#include "strip/BevelBorder.h"
#include "strip/Readouts.h"
#include "strip/SlideController.h"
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

// Fits the strip to the screen as it stands: a third of its width at the top centre, the
// controls and fonts scaled by the same factor, and the border drawn.
void FitToScreen(StripWindow& window) {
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
  // Each edge then rounds to the nearest pixel on its own, as the window's height does. On a
  // very small strip the design's one-pixel gap between the Exit button and the bottom rings
  // scales below half a pixel and rounds away: on a 512-pixel screen at 192 dpi (or a 1024-pixel
  // output at scale 2) the strip is 23 rows high and the button's last row falls on the inner
  // ring's row. Rounding the strip up instead would make it taller than its width gives.
  for (toolkit::Control* control : form.Controls()) {
    toolkit::SkipOnFailure([&] { ScaleProperty(*control, "Top", fy); });
    toolkit::SkipOnFailure([&] { ScaleProperty(*control, "Height", fy); });
    toolkit::SkipOnFailure([&] { ScaleProperty(*control, "Left", fx); });
    toolkit::SkipOnFailure([&] { ScaleProperty(*control, "Width", fx); });
    toolkit::SkipOnFailure([&] { ScaleProperty(*control, "FontSize", ff); });
  }

  // A borderless window gets the bevel in place of a frame.
  if (form.BorderStyle() == 0) DrawBevelBorder(form, window.thinBorder);
}

// How far the strip is on its way from shown (0) to hidden (1), in the figures of the screen
// as it was: the window's height in its old twips gives the old hidden offset.
Real SlideFraction(StripWindow& window, const toolkit::ScreenScale& before) {
  const toolkit::Form& form = window.form;
  const std::int32_t offset = window.state.SlideOffset;
  const std::int32_t heightPixels =
      toolkit::TwipsToPixels(form.Height(), window.toolkit.TheScreen().TwipsPerPixelY());
  const float heightBefore = ToSingle(Real(heightPixels) * before.twipsPerPixelY);
  const Real hiddenBefore = HiddenOffset(heightBefore, before.twipsPerPixelY);
  if (offset <= 0) return 0;
  // A hide comes to rest within half a twip of the hidden offset, on either side.
  if (hiddenBefore - offset <= 0.5) return 1;
  return Real(offset) / hiddenBefore;
}

}  // namespace

void RunStartup(StripWindow& window) {
  FitToScreen(window);

  // A build without the Exit button has no way to click it either.
  window.exitButton.SetVisible(!window.hideExitButton);
  window.exitButton.SetEnabled(!window.hideExitButton);
  WriteVersion(window);
  TellShownTexts(window);

  // Ticks arrive through the event loop, so none runs before this handler has returned.
  window.clockTimer.SetInterval(TickIntervalMs);
  window.clockTimer.SetEnabled(true);

  // The state starts over; HideDelay keeps the zero it was created with.
  StripState& state = window.state;
  state.TopMostCountdown = 1;
  state.SlideOffset = 0;
  state.HomeTop = RoundToInt32(window.form.Top());
  state.MouseOver = false;
}

void RefitToScreen(StripWindow& window, const toolkit::ScreenScale& before) {
  toolkit::Form& form = window.form;
  StripState& state = window.state;
  const Real fraction = SlideFraction(window, before);

  // From the design again, so factors never compound over changes.
  form.RestoreLayout();
  FitToScreen(window);

  // What the strip was doing goes on in the new figures: shown stays shown, hidden is hidden
  // at the new offset, a slide goes on from the same share of the way. The wait, the hover and
  // the topmost countdown keep their counts.
  state.HomeTop = RoundToInt32(form.Top());
  const Real hidden = HiddenOffset(form.Height(), window.toolkit.TheScreen().TwipsPerPixelY());
  // A strip no taller than its peek rows has nowhere to rise to.
  state.SlideOffset = fraction > 0 && hidden > 0 ? RoundToInt32(fraction * hidden) : 0;
  PlaceAtSlideOffset(window);
}
