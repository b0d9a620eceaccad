#include "strip/SlideController.h"

#include <algorithm>
#include <cstdint>

#include "strip/OnTopAPI.h"
#include "strip/Readouts.h"
#include "toolkit/kit/Numbers.h"

using toolkit::CheckedAdd;
using toolkit::CheckedSub;
using toolkit::Real;
using toolkit::RoundToInt32;
using toolkit::TwipsToPixels;

namespace {

constexpr double TopMostRefreshMs = 2000;  // between topmost assertions
constexpr double HideDelayMs = 300;        // wait after the cursor leaves the fully shown strip
constexpr double SlideTimeMs = 750;        // a slide over the whole window height
constexpr double PeekPixels = 3;           // rows a hidden strip keeps on screen

// A duration as a count of ticks at the timer's interval as it stands now.
std::int32_t Ticks(double milliseconds, const toolkit::Timer& timer) {
  return RoundToInt32(Real(milliseconds) / timer.Interval());
}

// The window's edges in whole screen pixels, rounded as the backend rounds them when it places
// the window: right and bottom are the first column and row past it.
struct WindowPixels {
  std::int32_t left, top, right, bottom;
};

WindowPixels PixelsCovered(const toolkit::Form& form, const toolkit::Screen& screen) {
  const float tx = screen.TwipsPerPixelX();
  const float ty = screen.TwipsPerPixelY();
  const std::int32_t left = TwipsToPixels(form.Left(), tx);
  const std::int32_t top = TwipsToPixels(form.Top(), ty);
  return {left, top, CheckedAdd(left, TwipsToPixels(form.Width(), tx)),
          CheckedAdd(top, TwipsToPixels(form.Height(), ty))};
}

}  // namespace

Real HiddenOffset(float heightTwips, float twipsPerPixelY) {
  return Real(heightTwips) - PeekPixels * Real(twipsPerPixelY);
}

void RunTick(StripWindow& window) {
  toolkit::Form& form = window.form;
  toolkit::Screen& screen = window.toolkit.TheScreen();
  StripState& state = window.state;

  // The texts are rewritten first, also while the hide delay runs.
  WriteDateAndTime(window);

  // The first tick asserts topmost, then every 67th, whatever the strip is doing.
  if (state.TopMostCountdown > 0) {
    state.TopMostCountdown = CheckedSub(state.TopMostCountdown, 1);
    if (state.TopMostCountdown == 0) {
      state.TopMostCountdown = Ticks(TopMostRefreshMs, window.clockTimer);
      SetTopMost(window.toolkit.User32(), form.Handle(), true);
    }
  }

  // A read that fails writes nothing and leaves the cursor at (0, 0).
  toolkit::POINT cursor{0, 0};
  window.toolkit.User32().GetCursorPos(&cursor);

  // Hover, against the window where it stands before this tick moves it, on the pixels it really
  // covers: wherever a pixel is not a whole number of twips (11.52 at 125 dpi) the twips divided
  // unrounded land a hair off the window's edge, on either side of it. All four edges are formed
  // before any comparison, so a bad measure raises whatever the cursor does. The last pixel row
  // counts as away: a hidden strip shows three rows but only two bring it back.
  const WindowPixels pixels = PixelsCovered(form, screen);
  const bool over = pixels.left <= cursor.x && cursor.x < pixels.right && pixels.top <= cursor.y &&
                    cursor.y < CheckedSub(pixels.bottom, 1);
  if (over) {
    state.MouseOver = true;
  } else {
    // Only leaving the fully shown strip waits; a strip on its way down turns at once.
    if (state.MouseOver && state.SlideOffset == 0) {
      state.HideDelay = Ticks(HideDelayMs, window.clockTimer);
    }
    state.MouseOver = false;
  }

  // The coordinates are shown on every tick, also on those the wait ends early.
  WriteCursorPosition(window, cursor);

  // While the hide delay runs nothing moves, and the top is left as it is.
  if (state.HideDelay > 0) {
    state.HideDelay = CheckedSub(state.HideDelay, 1);
    return;
  }

  // One step is a 750 ms slide's share of the height.
  std::int32_t slideStep =
      RoundToInt32(Real(form.Height()) / (Real(SlideTimeMs) / window.clockTimer.Interval()));

  // Both directions land exactly on their end: 0, or the offset that leaves the peek rows.
  if (state.MouseOver) {
    if (state.SlideOffset > 0) {
      state.SlideOffset = CheckedSub(state.SlideOffset, std::min(slideStep, state.SlideOffset));
    }
  } else {
    const Real hiddenOffset = HiddenOffset(form.Height(), screen.TwipsPerPixelY());
    if (hiddenOffset > state.SlideOffset) {
      if (hiddenOffset - state.SlideOffset < slideStep) {
        slideStep = RoundToInt32(hiddenOffset - state.SlideOffset);
      }
      state.SlideOffset = CheckedAdd(state.SlideOffset, slideStep);
    }
  }

  // Written even when nothing moved, so a move by anyone else is undone.
  PlaceAtSlideOffset(window);
}

void PlaceAtSlideOffset(StripWindow& window) {
  const StripState& state = window.state;
  window.form.SetTop(static_cast<float>(CheckedSub(state.HomeTop, state.SlideOffset)));
}
