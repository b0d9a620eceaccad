// The real program's date and time on a private X server, once for each kind of text that was
// cut or garbled before: a month with a descender, a right-to-left month, a CJK month and time,
// and a Thai month. The clock is fixed; what the strip shows is compared, pixel for pixel, with
// the same engine's drawing of the expected text at the size and place the toolkit gives it,
// drawn there without a clip, and that drawing must lie inside its box.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <clocale>
#include <cstdlib>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "DesktopSession.h"
#include "ExpectedText.h"
#include "StripLayout.h"

namespace desktop {
namespace {

class StripText : public testing::TestWithParam<ScriptCase> {
 protected:
  void SetUp() override {
    if (const std::optional<std::string> missing = FontMissing(GetParam().font)) {
      GTEST_SKIP() << *missing;
    }
    SessionOptions options;
    options.font = GetParam().font;
    session_ = std::make_unique<DesktopSession>(options);
    // This process draws the expected texts as the program does: in the same fonts and locale.
    setenv("FONTCONFIG_FILE", session_->FontConfig().c_str(), 1);
    setenv("LC_ALL", GetParam().locale, 1);
    std::setlocale(LC_ALL, "");
  }

  // The strip's pixels in `box` (client pixels), as 0x00RRGGBB words.
  std::vector<std::uint32_t> Shown(Window strip, const Box& box) const {
    XImage* image =
        XGetImage(session_->Dpy(), strip, box.x, box.y, box.width, box.height, AllPlanes, ZPixmap);
    if (image == nullptr) throw std::runtime_error("cannot read the strip's pixels");
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < box.height; ++y) {
      for (int x = 0; x < box.width; ++x) pixels.push_back(XGetPixel(image, x, y) & 0xFFFFFF);
    }
    XDestroyImage(image);
    return pixels;
  }

  std::unique_ptr<DesktopSession> session_;
  std::unique_ptr<ChildProcess> program_;
};

TEST_P(StripText, ShowsTheDateAndTheTimeWholeInTheLocalesScript) {
  const ScriptCase c = GetParam();
  session_->MovePointer(512, 0);
  program_ = session_->Launch({PEEKSTRIP_BINARY}, {{"LC_ALL", c.locale},
                                                   {"LD_PRELOAD", FAKETIME_LIBRARY},
                                                   {"FAKETIME", std::string("@") + c.clock},
                                                   {"FAKETIME_DONT_FAKE_MONOTONIC", "1"},
                                                   // preloaded ahead of a sanitized build's runtime
                                                   {"ASAN_OPTIONS", "verify_asan_link_order=0"}});
  const std::optional<Window> strip = session_->WaitForOverrideWindow("peekstrip", Seconds(15));
  ASSERT_TRUE(strip) << session_->OutputOf(PEEKSTRIP_BINARY);
  // Shown from the start: the pointer touches the sliver.
  session_->MovePointer(515, 0);
  ASSERT_TRUE(WaitUntil([&] { return session_->Geometry(*strip).y == 0; }, Seconds(5)));
  const StripLayout layout(1024, 768, 96);
  const ExpectedText date = DrawnAsExpected(c.locale, layout, "DateLabel", c.date);
  EXPECT_TRUE(date.whole) << c.date << " reaches outside the date's box";
  EXPECT_EQ(Shown(*strip, layout.Control("DateLabel")), date.inBox) << "not " << c.date;

  // The time is one of the seconds since the clock started.
  EXPECT_TRUE(ShowsATimeFrom(c.locale, layout, Shown(*strip, layout.Control("TimeLabel")), c.time))
      << "no time from " << c.time << " on";
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, StripText,
    testing::Values(ScriptCase{"DescenderInDejaVu", "en_US.UTF-8", DejaVuSans,
                               "2026-08-15 09:08:00", "15 Aug 2026", "09:08:00"},
                    ScriptCase{"DescenderInNoto", "en_US.UTF-8", NotoSans, "2027-01-04 09:08:00",
                               "04 Jan 2027", "09:08:00"},
                    ScriptCase{"RightToLeft", "he_IL.UTF-8", NotoSans, "2026-01-15 09:08:00",
                               "15 ינו 2026", "09:08:00"},
                    ScriptCase{"Cjk", "ja_JP.UTF-8", NotoSans, "2026-08-15 09:08:00", "15 8月 2026",
                               "09:08:00"},
                    ScriptCase{"Thai", "th_TH.UTF-8", NotoSans, "2026-01-15 09:08:00",
                               "15 ม.ค. 2026", "09:08:00"}),
    [](const testing::TestParamInfo<ScriptCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace desktop
