// A display change while the strip runs: it fits itself again to the new monitor and scale with
// the figures a fresh start there gives, and goes on with what it was doing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "HeadlessStripFixture.h"
#include "toolkit/kit/DisplaySettle.h"
#include "toolkit/kit/Error.h"
#include "toolkit/kit/Numbers.h"

namespace {

using headless::ScreenSetup;

constexpr ScreenSetup Design{1024, 768, 15, 15};

// The window and every control property, as a fresh start or a re-fit leaves them; a property
// a control lacks reads as -1.
struct Figures {
  int left, width, height, homeTop;
  std::vector<double> properties;
  bool operator==(const Figures&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Figures& f) {
  return out << "left " << f.left << " width " << f.width << " height " << f.height << " homeTop "
             << f.homeTop;
}

Figures FiguresOf(HeadlessStripFixture& strip) {
  toolkit::DrawnForm& window = strip.Window();
  Figures figures{window.LeftPx(), window.WidthPx(), window.HeightPx(), strip.State().HomeTop, {}};
  for (toolkit::Control* control : window.Controls()) {
    for (const char* name : {"Left", "Top", "Width", "Height", "FontSize"}) {
      try {
        figures.properties.push_back(control->GetProperty(name));
      } catch (const toolkit::ToolkitError&) {
        figures.properties.push_back(-1);
      }
    }
  }
  return figures;
}

// The strip as a fresh start on `screen` leaves it.
struct Fresh {
  explicit Fresh(const ScreenSetup& screen)
      : strip({screen.widthPixels, screen.heightPixels, screen.twipsPerPixelX,
               screen.twipsPerPixelY}) {
    strip.Start();
  }
  double HiddenOffset() {
    return strip.Window().Height() - 3.0 * strip.toolkit.TheScreen().TwipsPerPixelY();
  }
  HeadlessStripFixture strip;
};

bool SameImage(const toolkit::FormImage& a, const toolkit::FormImage& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      if (!(a.At(x, y) == b.At(x, y))) return false;
    }
  }
  return true;
}

enum class Slide { Shown, Waiting, Hiding, Hidden, Showing };

const char* Name(Slide slide) {
  switch (slide) {
    case Slide::Shown:
      return "Shown";
    case Slide::Waiting:
      return "Waiting";
    case Slide::Hiding:
      return "Hiding";
    case Slide::Hidden:
      return "Hidden";
    case Slide::Showing:
      return "Showing";
  }
  return "";
}

struct Change {
  const char* name;
  ScreenSetup to;
};

std::ostream& operator<<(std::ostream& out, const Change& change) {
  return out << change.name;
}
std::ostream& operator<<(std::ostream& out, Slide slide) {
  return out << Name(slide);
}

// Each change of display in each state of the slide.
class Refit : public testing::TestWithParam<std::tuple<Change, Slide>> {
 protected:
  void OverStrip() {
    toolkit::DrawnForm& window = strip.Window();
    strip.toolkit.Driver().SetPointer(window.LeftPx() + 10, 0);
  }
  void AwayFromStrip() { strip.toolkit.Driver().SetPointer(5, 700); }

  // Brings the strip from start into `slide`, ending just after a tick.
  void Enter(Slide slide) {
    OverStrip();
    strip.Tick(2);
    switch (slide) {
      case Slide::Shown:
        break;
      case Slide::Waiting:
        AwayFromStrip();
        strip.Tick(3);
        break;
      case Slide::Hiding:
        AwayFromStrip();
        strip.Tick(10 + 9);
        break;
      case Slide::Hidden:
        AwayFromStrip();
        strip.Tick(40);
        break;
      case Slide::Showing:
        AwayFromStrip();
        strip.Tick(40);
        OverStrip();
        strip.Tick(5);
        break;
    }
  }

  HeadlessStripFixture strip{Design};
};

TEST_P(Refit, FitsLikeAFreshStartAndGoesOnWithTheSlide) {
  const auto& [change, slide] = GetParam();
  strip.Start();
  Enter(slide);
  const Figures before = FiguresOf(strip);
  const double hiddenBefore = strip.Window().Height() - 3.0 * Design.twipsPerPixelY;

  // Until the change settles the strip goes on in the old figures, one tick after another, and
  // the window stays where it is on the desktop.
  strip.toolkit.Driver().ChangeScreen(change.to);
  strip.toolkit.Advance(toolkit::DisplaySettleMs - 1);
  EXPECT_EQ(strip.Window().WidthPx(), before.width);
  EXPECT_EQ(strip.Window().LeftPx(), before.left);
  const StripState settling = strip.State();

  strip.toolkit.Advance(1);
  Fresh fresh(change.to);
  EXPECT_EQ(FiguresOf(strip), FiguresOf(fresh.strip));
  const StripState& state = strip.State();
  EXPECT_EQ(state.HideDelay, settling.HideDelay);
  EXPECT_EQ(state.MouseOver, settling.MouseOver);
  EXPECT_EQ(state.TopMostCountdown, settling.TopMostCountdown);
  const double hidden = fresh.HiddenOffset();
  switch (slide) {
    case Slide::Shown:
    case Slide::Waiting:
      EXPECT_EQ(state.SlideOffset, 0);
      EXPECT_TRUE(SameImage(strip.Window().Image(), fresh.strip.Window().Image()));
      break;
    case Slide::Hidden:
      EXPECT_EQ(state.SlideOffset, toolkit::RoundToInt32(hidden));
      break;
    case Slide::Hiding:
    case Slide::Showing: {
      // The same share of the way, to the nearest twip.
      const double share = settling.SlideOffset / hiddenBefore;
      ASSERT_GT(share, 0.1);
      ASSERT_LT(share, 0.9);
      EXPECT_NEAR(state.SlideOffset, share * hidden, 0.5);
      break;
    }
  }
  // The window stands where the offset puts it, at once.
  EXPECT_EQ(strip.Window().TopPx(),
            toolkit::TwipsToPixels(static_cast<float>(state.HomeTop - state.SlideOffset),
                                   change.to.twipsPerPixelY));

  // And the slide goes on to its end in the new figures.
  const bool showing = slide == Slide::Shown || slide == Slide::Showing;
  if (showing) {
    OverStrip();
  } else {
    AwayFromStrip();
  }
  strip.Tick(40);
  if (showing) {
    EXPECT_EQ(strip.State().SlideOffset, 0);
  } else {
    EXPECT_LE(std::fabs(strip.State().SlideOffset - hidden), 0.5);
    EXPECT_EQ(strip.Window().TopPx() + strip.Window().HeightPx(), 3);
  }
  EXPECT_FALSE(strip.toolkit.ExitStatus().has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Changes, Refit,
    testing::Combine(testing::Values(Change{"MonitorMoved", {1024, 768, 15, 15, 1024, 0}},
                                     Change{"MonitorResized", {1366, 768, 15, 15, 0, 0}},
                                     Change{"MonitorRemoved", {1920, 1080, 15, 15, -1920, 0}},
                                     Change{"NewPrimary", {800, 600, 15, 15, 1024, 168}},
                                     Change{"Dpi144", {1024, 768, 10, 10, 0, 0}},
                                     Change{"Dpi120", {1024, 768, 12, 12, 0, 0}}),
                     testing::Values(Slide::Shown, Slide::Waiting, Slide::Hiding, Slide::Hidden,
                                     Slide::Showing)),
    [](const auto& param) {
      return std::string(std::get<0>(param.param).name) + Name(std::get<1>(param.param));
    });

TEST(DisplayChange, ChangesInQuickSuccessionGiveOneRefitWithTheLastValues) {
  HeadlessStripFixture strip(Design);
  strip.Start();
  strip.toolkit.Driver().SetPointer(500, 5);
  strip.Tick();
  strip.toolkit.Driver().ChangeScreen({1366, 768, 15, 15});
  strip.toolkit.Advance(60);
  strip.toolkit.Driver().ChangeScreen({1920, 1080, 10, 10});
  strip.toolkit.Advance(60);
  strip.toolkit.Driver().ChangeScreen({1280, 1024, 12, 12});
  strip.toolkit.Advance(toolkit::DisplaySettleMs - 1);
  EXPECT_EQ(std::count(strip.toolkit.Trace().begin(), strip.toolkit.Trace().end(),
                       "MainForm_DisplayChanged"),
            0);
  EXPECT_EQ(strip.Window().WidthPx(), 338);  // still the first fit
  strip.toolkit.Advance(1);
  EXPECT_EQ(std::count(strip.toolkit.Trace().begin(), strip.toolkit.Trace().end(),
                       "MainForm_DisplayChanged"),
            1);
  Fresh fresh({1280, 1024, 12, 12});
  EXPECT_EQ(FiguresOf(strip), FiguresOf(fresh.strip));
  EXPECT_EQ(strip.Window().WidthPx(), 422);
}

TEST(DisplayChange, ScalesFromTheDesignSoFactorsNeverCompound) {
  // 96 -> 144 -> 120 dpi and back to 96: each fit is that of a fresh start at its scale.
  HeadlessStripFixture strip(Design);
  strip.Start();
  strip.toolkit.Driver().SetPointer(500, 5);
  strip.Tick();
  const Figures start = FiguresOf(strip);
  for (const ScreenSetup& screen :
       {ScreenSetup{1024, 768, 10, 10}, ScreenSetup{1024, 768, 12, 12}, Design}) {
    strip.toolkit.Driver().ChangeScreen(screen);
    strip.toolkit.Advance(toolkit::DisplaySettleMs);
    Fresh fresh(screen);
    EXPECT_EQ(FiguresOf(strip), FiguresOf(fresh.strip)) << screen.twipsPerPixelX;
    EXPECT_TRUE(SameImage(strip.Window().Image(), fresh.strip.Window().Image()));
  }
  EXPECT_EQ(FiguresOf(strip), start);
}

TEST(DisplayChange, AChangeBackToTheSameScreenDoesNothing) {
  HeadlessStripFixture strip(Design);
  strip.Start();
  strip.Tick();
  strip.toolkit.Driver().ChangeScreen({1366, 768, 15, 15});
  strip.toolkit.Advance(50);
  strip.toolkit.Driver().ChangeScreen(Design);
  strip.toolkit.Advance(200);
  EXPECT_EQ(std::count(strip.toolkit.Trace().begin(), strip.toolkit.Trace().end(),
                       "MainForm_DisplayChanged"),
            0);
}

}  // namespace
