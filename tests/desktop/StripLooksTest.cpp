// Before Xlib, whose macros would rename some of GoogleTest's words.
#include "StripFixture.h"

#include <string>
#include <vector>

#include "toolkit/kit/Colours.h"

namespace desktop {
namespace {

Rgb Palette(std::uint32_t index) {
  const toolkit::Rgb rgb = toolkit::ResolveColour(toolkit::SystemColour(index));
  return {rgb.red, rgb.green, rgb.blue};
}

constexpr Rgb Back{255, 224, 192};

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

INSTANTIATE_TEST_SUITE_P(Environments, StripLooksTest, testing::ValuesIn(StripEnvironments()),
                         EnvironmentName);
INSTANTIATE_TEST_SUITE_P(Environments, StripTextsTest,
                         testing::ValuesIn(InEachFont(StripEnvironments())), EnvironmentName);

}  // namespace
}  // namespace desktop
