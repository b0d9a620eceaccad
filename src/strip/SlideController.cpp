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

namespace {

constexpr double TopMostRefreshMs = 2000;  // between topmost assertions
constexpr double HideDelayMs = 300;        // wait after the cursor leaves the fully shown strip
constexpr double SlideTimeMs = 750;        // a slide over the whole window height
constexpr double PeekPixels = 3;           // rows a hidden strip keeps on screen

// A duration as a count of ticks at the timer's interval as it stands now.
std::int32_t Ticks(double milliseconds, const toolkit::Timer& timer) {
  return RoundToInt32(Real(milliseconds) / timer.Interval());
}

}  // namespace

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

  // Hover, against the window where it stands before this tick moves it. All four bounds are
  // formed before any comparison, so a bad measure raises whatever the cursor does. The last
  // pixel row counts as away: a hidden strip shows three rows but only two bring it back.
  const Real left = form.Left();
  const Real top = form.Top();
  const Real width = form.Width();
  const Real height = form.Height();
  const Real tx = screen.TwipsPerPixelX();
  const Real ty = screen.TwipsPerPixelY();
  const Real leftBound = left / tx;
  const Real rightBound = (left + width) / tx;
  const Real topBound = top / ty;
  const Real bottomBound = (top + height) / ty - 1;
  const bool over = leftBound <= cursor.x && Real(cursor.x) < rightBound && topBound <= cursor.y &&
                    Real(cursor.y) < bottomBound;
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
    const Real hiddenOffset = Real(form.Height()) - PeekPixels * Real(screen.TwipsPerPixelY());
    if (hiddenOffset > state.SlideOffset) {
      if (hiddenOffset - state.SlideOffset < slideStep) {
        slideStep = RoundToInt32(hiddenOffset - state.SlideOffset);
      }
      state.SlideOffset = CheckedAdd(state.SlideOffset, slideStep);
    }
  }

  // Written even when nothing moved, so a move by anyone else is undone.
  form.SetTop(static_cast<float>(CheckedSub(state.HomeTop, state.SlideOffset)));
}
