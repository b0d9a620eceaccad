// Before Xlib, whose macros would rename some of GoogleTest's words.
#include "DesktopStripFixture.h"

#include <chrono>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "toolkit/kit/BevelPainter.h"
#include "toolkit/kit/Colours.h"

namespace desktop {
namespace {

Rgb Palette(std::uint32_t index) {
  const toolkit::Rgb rgb = toolkit::ResolveColour(toolkit::SystemColour(index));
  return {rgb.red, rgb.green, rgb.blue};
}

constexpr Rgb Back{255, 224, 192};

Rgb Resolved(std::uint32_t colour) {
  const toolkit::Rgb rgb = toolkit::ResolveColour(colour);
  return {rgb.red, rgb.green, rgb.blue};
}

// The colour of pixel (x, y) of a button `width` x `height` whose two-ring edge starts at ring
// `firstRing` of the bevel: each ring light along its top and left, dark along its right and
// bottom, the top-left corner light and the other three dark. Nothing inside the rings.
std::optional<Rgb> EdgeColour(int width, int height, std::size_t firstRing, int x, int y) {
  for (int i = 0; i < 2; ++i) {
    const int right = width - 1 - i;
    const int bottom = height - 1 - i;
    if (x < i || y < i || x > right || y > bottom) continue;
    if (x != i && y != i && x != right && y != bottom) continue;
    const toolkit::BevelRing& ring = toolkit::BevelRings[firstRing + static_cast<std::size_t>(i)];
    return Resolved(x == right || y == bottom ? ring.dark : ring.light);
  }
  return std::nullopt;
}

class StripLooksTest : public StripTest {
 protected:
  struct Pixel {
    Point client;
    Rgb colour;
  };

  // The two-ring bevel at all four corners and along each side, and the back colour inside.
  std::vector<Pixel> BevelPixels() const {
    const int w = Env().width;
    const int h = Env().height;
    return {
        {{0, 0}, Palette(toolkit::COLOR_3DLIGHT)},  // ring 0 corners
        {{w - 1, 0}, Palette(toolkit::COLOR_3DDKSHADOW)},
        {{0, h - 1}, Palette(toolkit::COLOR_3DDKSHADOW)},
        {{w - 1, h - 1}, Palette(toolkit::COLOR_3DDKSHADOW)},
        {{w / 2, 0}, Palette(toolkit::COLOR_3DLIGHT)},  // ring 0 sides
        {{0, h / 2}, Palette(toolkit::COLOR_3DLIGHT)},
        {{w - 1, h / 2}, Palette(toolkit::COLOR_3DDKSHADOW)},
        {{w / 2, h - 1}, Palette(toolkit::COLOR_3DDKSHADOW)},
        {{1, 1}, Palette(toolkit::COLOR_3DHIGHLIGHT)},  // ring 1 corners
        {{w - 2, 1}, Palette(toolkit::COLOR_BTNSHADOW)},
        {{1, h - 2}, Palette(toolkit::COLOR_BTNSHADOW)},
        {{w - 2, h - 2}, Palette(toolkit::COLOR_BTNSHADOW)},
        {{w / 2, 1}, Palette(toolkit::COLOR_3DHIGHLIGHT)},  // ring 1 sides
        {{1, h / 2}, Palette(toolkit::COLOR_3DHIGHLIGHT)},
        {{w - 2, h / 2}, Palette(toolkit::COLOR_BTNSHADOW)},
        {{w / 2, h - 2}, Palette(toolkit::COLOR_BTNSHADOW)},
        {{2, 2}, Back},  // inside the rings
        {{w - 3, h - 3}, Back},
        {Env().blank, Back},
    };
  }

  bool BevelShown() const {
    for (const Pixel& p : BevelPixels()) {
      const Point at = OnStrip(p.client);
      if (session_->PixelAt(at.x, at.y) != p.colour) return false;
    }
    return true;
  }

  // Rows a move brings on screen show what was under them until the strip repaints them on the
  // exposure the move brings; a test that reads them at once may catch that instant.
  void ExpectBevel(const std::string& when) {
    SCOPED_TRACE(when);
    if (WaitUntil([&] { return BevelShown(); }, Seconds(0.5))) return;
    for (const Pixel& p : BevelPixels()) {
      const Point at = OnStrip(p.client);
      EXPECT_EQ(session_->PixelAt(at.x, at.y), p.colour)
          << "at " << p.client.x << "," << p.client.y;
    }
  }

  // The pixels of a client rectangle of the shown strip.
  std::vector<Rgb> Snapshot(const Box& area) const {
    std::vector<Rgb> pixels;
    for (int y = area.y; y < area.y + area.height; ++y) {
      for (int x = area.x; x < area.x + area.width; ++x) {
        pixels.push_back(session_->PixelAt(Env().left + x, y));
      }
    }
    return pixels;
  }

  // The pixels of the Exit button's edge that do not show a two-ring edge starting at
  // `firstRing`, as "x,y: seen, not wanted"; empty when it shows.
  std::vector<std::string> EdgeMismatches(const std::vector<Rgb>& button,
                                          std::size_t firstRing) const {
    const Box& box = Layout().Control("ExitButton");
    std::vector<std::string> mismatches;
    for (int y = 0; y < box.height; ++y) {
      for (int x = 0; x < box.width; ++x) {
        const std::optional<Rgb> wanted = EdgeColour(box.width, box.height, firstRing, x, y);
        const Rgb seen = button[static_cast<std::size_t>(y * box.width + x)];
        if (!wanted || seen == *wanted) continue;
        std::ostringstream text;
        text << x << "," << y << ": " << seen << ", not " << *wanted;
        mismatches.push_back(text.str());
      }
    }
    return mismatches;
  }

  // Waits for the button to show the edge starting at `firstRing`; its pixels then.
  std::vector<Rgb> ButtonWithEdge(std::size_t firstRing, const std::string& when) {
    SCOPED_TRACE(when);
    const Box& box = Layout().Control("ExitButton");
    std::vector<Rgb> button;
    const auto shown = [&] {
      button = Snapshot(box);
      return EdgeMismatches(button, firstRing).empty();
    };
    if (!WaitUntil(shown, Seconds(1))) {
      const std::vector<std::string> mismatches = EdgeMismatches(button, firstRing);
      ADD_FAILURE() << mismatches.size() << " pixels of the edge are wrong, first "
                    << mismatches.front();
    }
    return button;
  }

  bool FirstPaintDone() {
    const Point corner = OnStrip({0, 0});
    return WaitUntil(
               [&] {
                 return session_->PixelAt(corner.x, corner.y) == Palette(toolkit::COLOR_3DLIGHT);
               },
               Seconds(2))
        .has_value();
  }
};

TEST_P(StripLooksTest, BevelSurvivesSlidingAndBeingCovered) {
  ASSERT_NO_FATAL_FAILURE(StartStrip(Over()));
  ASSERT_TRUE(FirstPaintDone());
  ExpectBevel("after start-up");

  session_->MovePointer(Away().x, Away().y);
  ASSERT_TRUE(TimeUntilTop(Env().hiddenTop, Seconds(3)));
  session_->MovePointer(Over().x, 0);
  ASSERT_TRUE(TimeUntilTop(0, Seconds(3)));
  session_->MovePointer(Over().x, Over().y);
  ExpectBevel("after a hide and a show");

  // A window above the strip for a moment, then gone: the strip is mended from its own image.
  Display* display = session_->Dpy();
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  attributes.background_pixel = BlackPixel(display, DefaultScreen(display));
  const Window cover = XCreateWindow(
      display, DefaultRootWindow(display), 0, 0, static_cast<unsigned>(Env().session.width), 200, 0,
      CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
  XMapRaised(display, cover);
  XSync(display, False);
  const Point blank = OnStrip(Env().blank);
  ASSERT_TRUE(WaitUntil(
      [&] {
        return session_->PixelAt(blank.x, blank.y) == Rgb{0, 0, 0};
      },
      Seconds(1)));
  XDestroyWindow(display, cover);
  XSync(display, False);
  ASSERT_TRUE(WaitUntil([&] { return session_->PixelAt(blank.x, blank.y) == Back; }, Seconds(1)));
  ExpectBevel("after being covered and uncovered");
}

// The button stands out with the raised pair of rings and sinks in with the sunken pair while
// it is held down, its caption a pixel down and right; taken off it, the press ends nothing.
TEST_P(StripLooksTest, ExitButtonIsRaisedAndSinksWhileHeldDown) {
  ASSERT_NO_FATAL_FAILURE(StartStrip(Over()));
  ASSERT_TRUE(FirstPaintDone());
  const Box& box = Layout().Control("ExitButton");
  const std::vector<Rgb> raised = ButtonWithEdge(toolkit::RaisedEdgeRing, "raised");

  const Point middle = Middle("ExitButton");
  session_->MovePointer(middle.x, middle.y);
  session_->PressButton();
  const std::vector<Rgb> sunken = ButtonWithEdge(toolkit::SunkenEdgeRing, "held down");
  const Point blank = OnStrip(Env().blank);
  session_->MovePointer(blank.x, blank.y);
  session_->ReleaseButton();
  ButtonWithEdge(toolkit::RaisedEdgeRing, "let go off the button");
  EXPECT_FALSE(program_->WaitForExit(std::chrono::milliseconds(500)));

  // Inside the rings: the caption in the face colour, the same pixels a pixel further on.
  const auto at = [&box](const std::vector<Rgb>& pixels, int x, int y) {
    return pixels[static_cast<std::size_t>(y * box.width + x)];
  };
  const Rgb face = at(raised, 2, 2);
  int caption = 0;
  std::vector<std::string> unmoved;
  for (int y = 2; y < box.height - 3; ++y) {
    for (int x = 2; x < box.width - 3; ++x) {
      if (at(raised, x, y) != face) ++caption;
      if (at(sunken, x + 1, y + 1) != at(raised, x, y)) {
        unmoved.push_back(std::to_string(x) + "," + std::to_string(y));
      }
    }
  }
  EXPECT_GT(caption, 10) << "no caption on the button";
  EXPECT_TRUE(unmoved.empty()) << unmoved.size() << " pixels of the face did not move down and "
                               << "right with it, first at " << unmoved.front();
}

// The tests that read texts, once in each font.
using StripTextsTest = StripLooksTest;

TEST_P(StripTextsTest, TextsFollowThePointerAndTheClock) {
  ASSERT_NO_FATAL_FAILURE(StartStrip(Over()));
  ASSERT_TRUE(FirstPaintDone());
  const Box xPos = Layout().Control("XPos");
  const Box time = Layout().Control("TimeLabel");

  // XPos is empty until the first tick writes the pointer's x into it.
  const std::vector<Rgb> blankX(static_cast<std::size_t>(xPos.width * xPos.height), Back);
  ASSERT_TRUE(WaitUntil([&] { return Snapshot(xPos) != blankX; }, Seconds(2)))
      << "XPos shows no text";
  const std::vector<Rgb> xBefore = Snapshot(xPos);
  session_->MovePointer(Over().x + 111, Over().y);
  EXPECT_TRUE(WaitUntil([&] { return Snapshot(xPos) != xBefore; }, Seconds(1)))
      << "XPos did not change with the pointer";

  const std::vector<Rgb> timeBefore = Snapshot(time);
  EXPECT_NE(timeBefore, std::vector<Rgb>(timeBefore.size(), Back)) << "TimeLabel shows no text";
  EXPECT_TRUE(WaitUntil([&] { return Snapshot(time) != timeBefore; }, Seconds(2)))
      << "TimeLabel did not change within two seconds";
}

// Only what changed is repainted: the texts a hide and a show leave as they were (the version,
// "X:", "Y:", the date) look as they did. Painted over themselves, their smoothed edges would
// darken and they would look bold.
TEST_P(StripTextsTest, TextsThatDidNotChangeLookTheSameAfterAHideAndAShow) {
  ASSERT_NO_FATAL_FAILURE(StartStrip(Over()));
  ASSERT_TRUE(FirstPaintDone());
  const std::vector<std::string> still{"VersionLabel", "Label1", "Label2", "DateLabel"};
  // Past the first ticks, which write the date over its laid-out caption.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  std::vector<std::vector<Rgb>> before;
  for (const std::string& label : still) before.push_back(Snapshot(Layout().Control(label)));

  // Readouts change all the while: the pointer's, and the time's each second.
  for (const Point& at : {Point{Over().x + 37, Over().y}, Away()})
    session_->MovePointer(at.x, at.y);
  ASSERT_TRUE(TimeUntilTop(Env().hiddenTop, Seconds(3)));
  session_->MovePointer(Over().x, 0);
  ASSERT_TRUE(TimeUntilTop(0, Seconds(3)));
  for (int x = 0; x < 40; x += 8) {
    session_->MovePointer(Over().x + x, Over().y + x / 8);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
  }
  for (std::size_t i = 0; i < still.size(); ++i) {
    EXPECT_EQ(Snapshot(Layout().Control(still[i])), before[i]) << still[i] << " looks different";
  }
}

INSTANTIATE_TEST_SUITE_P(Environments, StripLooksTest, testing::ValuesIn(StripEnvironments()),
                         EnvironmentName);
INSTANTIATE_TEST_SUITE_P(Environments, StripTextsTest,
                         testing::ValuesIn(InEachFont(StripEnvironments())), EnvironmentName);

}  // namespace
}  // namespace desktop
