#include "DesktopStripFixture.h"

namespace desktop {

// The strip is a third of the screen wide (factor 0.33 of the screen width over the design
// width) at the top centre, scaled as a whole; the toolkit keeps whole pixels, halves to even.
//
// 1024 x 768 at 96 dpi, 15 twips per pixel. The design is 5610 x 780 twips = 374 x 52 px.
//   factor = 15360 * 0.33 / 5610 = 0.903529
//   width  = 5610 * f = 5068.8 twips = 337.92 px -> 338 px = 5070 twips
//   height =  780 * f =  704.8 twips =  46.98 px ->  47 px =  705 twips
//   left   = (15360 - 5070) / 2 = 5145 twips = 343 px
//   hidden offset = 705 - 3 * 15 = 660 twips = 44 px -> top -44
//
// 1280 x 1024 at Xft.dpi 120, 12 twips per pixel. The design is 5610 / 12 = 467.5 -> 468 px
// (to even) = 5616 twips wide, 780 / 12 = 65 px = 780 twips high.
//   factor = 15360 * 0.33 / 5616 = 0.902564
//   width  = 5616 * f = 5068.8 twips = 422.4 px -> 422 px = 5064 twips
//   height =  780 * f =  704.0 twips =  58.67 px ->  59 px =  708 twips
//   left   = (15360 - 5064) / 2 = 5148 twips = 429 px
//   hidden offset = 708 - 3 * 12 = 672 twips = 56 px -> top -56
const std::vector<StripEnvironment>& StripEnvironments() {
  static const std::vector<StripEnvironment> environments{
      {"Bare1024At96", {1024, 768, 0, nullptr}, 343, 338, 47, -44, {200, 30}},
      {"Openbox1024At96", {1024, 768, 0, "openbox"}, 343, 338, 47, -44, {200, 30}},
      {"Icewm1024At96", {1024, 768, 0, "icewm"}, 343, 338, 47, -44, {200, 30}},
      {"Bare1280At120", {1280, 1024, 120, nullptr}, 429, 422, 59, -56, {250, 37}},
  };
  return environments;
}

std::string EnvironmentName(const testing::TestParamInfo<StripEnvironment>& info) {
  return info.param.name;
}

std::vector<StripEnvironment> InEachFont(const std::vector<StripEnvironment>& environments) {
  std::vector<StripEnvironment> each;
  for (const StripEnvironment& environment : environments) {
    for (const char* font : {DejaVuSans, NotoSans}) {
      StripEnvironment inFont = environment;
      inFont.session.font = font;
      inFont.name += FontName(font);
      each.push_back(inFont);
    }
  }
  return each;
}

std::ostream& operator<<(std::ostream& out, const StripEnvironment& environment) {
  return out << environment.name;
}

void StripTest::SetUp() {
  if (const std::optional<std::string> missing = FontMissing(Env().session.font)) {
    GTEST_SKIP() << *missing;
  }
  session_ = std::make_unique<DesktopSession>(Env().session);
}

void StripTest::TearDown() {
  program_.reset();
  session_.reset();
}

void StripTest::StartStrip(Point pointer) {
  session_->MovePointer(pointer.x, pointer.y);
  program_ = session_->Launch(PEEKSTRIP_BINARY);
  const std::optional<Window> window = session_->WaitForOverrideWindow("peekstrip", Seconds(15));
  ASSERT_TRUE(window) << "no strip window; program output:\n"
                      << session_->OutputOf(PEEKSTRIP_BINARY);
  strip_ = *window;
}

std::optional<Seconds> StripTest::TimeUntilTop(int top, Seconds timeout) const {
  return WaitUntil([&] { return Top() == top; }, timeout);
}

Point StripTest::Middle(const std::string& control) const {
  const Box& box = layout_.Control(control);
  return OnStrip({box.x + box.width / 2, box.y + box.height / 2});
}

void StripTest::Click(Point screen) {
  session_->MovePointer(screen.x, screen.y);
  session_->PressButton();
  session_->ReleaseButton();
}

}  // namespace desktop
