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
  std::vector<Rgb> Snapshot(Point from, Point to) const {
    std::vector<Rgb> pixels;
    for (int y = from.y; y < to.y; ++y) {
      for (int x = from.x; x < to.x; ++x) pixels.push_back(session_->PixelAt(Env().left + x, y));
    }
    return pixels;
  }

  // Where a control of the layout lands once the strip is scaled (layout twips over 5610 wide).
  Point Scaled(double twipsX, double twipsY) const {
    const double perTwip = Env().width / 5610.0;
    return {static_cast<int>(twipsX * perTwip), static_cast<int>(twipsY * perTwip)};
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

TEST_P(StripLooksTest, TextsFollowThePointerAndTheClock) {
  ASSERT_NO_FATAL_FAILURE(StartStrip(Over()));
  ASSERT_TRUE(FirstPaintDone());
  // XPos (420, 330, 645 x 225 twips) and TimeLabel (4380, 270, 1095 x 195).
  const Point xFrom = Scaled(420, 330);
  const Point xTo = Scaled(420 + 645, 330 + 225);
  const Point timeFrom = Scaled(4380, 270);
  const Point timeTo = Scaled(4380 + 1095, 270 + 195);

  // XPos is empty until the first tick writes the pointer's x into it.
  const std::vector<Rgb> blankX(static_cast<std::size_t>((xTo.x - xFrom.x) * (xTo.y - xFrom.y)),
                                Back);
  ASSERT_TRUE(WaitUntil([&] { return Snapshot(xFrom, xTo) != blankX; }, Seconds(2)))
      << "XPos shows no text";
  const std::vector<Rgb> xBefore = Snapshot(xFrom, xTo);
  session_->MovePointer(Over().x + 111, Over().y);
  EXPECT_TRUE(WaitUntil([&] { return Snapshot(xFrom, xTo) != xBefore; }, Seconds(1)))
      << "XPos did not change with the pointer";

  const std::vector<Rgb> timeBefore = Snapshot(timeFrom, timeTo);
  EXPECT_NE(timeBefore, std::vector<Rgb>(timeBefore.size(), Back)) << "TimeLabel shows no text";
  EXPECT_TRUE(WaitUntil([&] { return Snapshot(timeFrom, timeTo) != timeBefore; }, Seconds(2)))
      << "TimeLabel did not change within two seconds";
}

INSTANTIATE_TEST_SUITE_P(Environments, StripLooksTest, testing::ValuesIn(StripEnvironments()),
                         EnvironmentName);

}  // namespace
}  // namespace desktop
