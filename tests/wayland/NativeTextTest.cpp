// The strip's date and time on its own Wayland backend, on headless sway, once for each kind of
// text that was cut or garbled before: a month with a descender, a right-to-left month, a CJK
// month and time, and a Thai month. The clock is fixed; what the compositor shows is compared,
// pixel for pixel, with the text engine's drawing of the expected text where the toolkit puts
// it, and that drawing must lie inside its box.
#include <gtest/gtest.h>

#include <unistd.h>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include "NativeStripFixture.h"
#include "desktop/ClientEnvironment.h"
#include "desktop/ExpectedText.h"
#include "desktop/StripLayout.h"

namespace wayland {
namespace {

using desktop::ScriptCase;

class NativeText : public NativeStripFixture, public testing::WithParamInterface<ScriptCase> {
 protected:
  void SetUp() override {
    NativeStripFixture::SetUp();
    if (IsSkipped()) return;
    if (const std::optional<std::string> missing = desktop::FontMissing(GetParam().font)) {
      GTEST_SKIP() << *missing;
    }
    // This process draws the expected texts as the program does: in the same fonts and locale.
    fontConfig_ = std::filesystem::temp_directory_path() /
                  ("peekstrip-fonts-" + std::to_string(getpid()) + ".conf");
    desktop::WriteFontConfig(fontConfig_, GetParam().font);
    setenv("FONTCONFIG_FILE", fontConfig_.c_str(), 1);
    setenv("LC_ALL", GetParam().locale, 1);
    std::setlocale(LC_ALL, "");
    StartSway(1024, 768, 1);
    session_->UseFont(GetParam().font);
  }
  void TearDown() override {
    if (!fontConfig_.empty()) std::filesystem::remove(fontConfig_);
  }

  // The pixels of `box` (client pixels of the shown strip) in the shot, as 0x00RRGGBB words.
  static std::vector<std::uint32_t> PixelsOf(const Screenshot& shot, const desktop::Box& box) {
    std::vector<std::uint32_t> pixels;
    for (int y = box.y; y < box.y + box.height; ++y) {
      for (int x = box.x; x < box.x + box.width; ++x) {
        const desktop::Rgb p = shot.At(Shown.x + x, Shown.y + y);
        pixels.push_back(static_cast<std::uint32_t>(p.red << 16 | p.green << 8 | p.blue));
      }
    }
    return pixels;
  }

  std::filesystem::path fontConfig_;
};

TEST_P(NativeText, ShowsTheDateAndTheTimeWholeInTheLocalesScript) {
  const ScriptCase c = GetParam();
  strip_ = session_->Launch({PEEKSTRIP_BINARY}, {{"PEEKSTRIP_BACKEND", "wayland"},
                                                 {"LC_ALL", c.locale},
                                                 {"LD_PRELOAD", FAKETIME_LIBRARY},
                                                 {"FAKETIME", std::string("@") + c.clock},
                                                 {"FAKETIME_DONT_FAKE_MONOTONIC", "1"},
                                                 // preloaded ahead of a sanitized build's runtime
                                                 {"ASAN_OPTIONS", "verify_asan_link_order=0"}});
  // The pointer on the sliver's left end, away from the date and the time.
  MoveTo(Shown.x + 20, 0);
  ASSERT_TRUE(TimeUntil(Shown, desktop::Seconds(10))) << session_->OutputOf(PEEKSTRIP_BINARY);
  const desktop::StripLayout layout(1024, 768, 96);

  const desktop::ExpectedText date =
      desktop::DrawnAsExpected(c.locale, layout, "DateLabel", c.date);
  EXPECT_TRUE(date.whole) << c.date << " reaches outside the date's box";
  EXPECT_EQ(PixelsOf(Capture(), layout.Control("DateLabel")), date.inBox) << "not " << c.date;

  EXPECT_TRUE(
      desktop::ShowsATimeFrom(c.locale, layout, PixelsOf(Capture(), layout.Control("TimeLabel")), c.time))
      << "no time from " << c.time << " on";
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, NativeText,
    testing::Values(ScriptCase{"DescenderInNoto", "en_US.UTF-8", desktop::NotoSans,
                               "2026-08-15 09:08:00", "15 Aug 2026", "09:08:00"},
                    ScriptCase{"RightToLeft", "ar_EG.UTF-8", desktop::NotoSans,
                               "2026-08-15 09:08:00", "15 أغس 2026", "09:08:00"},
                    ScriptCase{"Cjk", "ja_JP.UTF-8", desktop::NotoSans, "2026-08-15 09:08:00",
                               "15 8月 2026", "09:08:00"},
                    ScriptCase{"Thai", "th_TH.UTF-8", desktop::DejaVuSans, "2026-01-15 09:08:00",
                               "15 ม.ค. 2026", "09:08:00"}),
    [](const testing::TestParamInfo<ScriptCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace wayland
