// The strip on its native Wayland backend stays above what covers the top of the output: a
// fullscreen window and a surface of the top layer (where panels live), both there before it
// starts. Hidden and shown, its pixels over them are the ones it shows on the empty desktop,
// and touching its sliver still shows it. The pointer moves through the compositor and the
// pixels come from its screenshots.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "SwaySession.h"

namespace wayland {
namespace {

using std::chrono::milliseconds;

// At 1024 x 768, scale 1, where the strip stands shown and hidden.
constexpr desktop::Box Shown{343, 0, 338, 47};
constexpr desktop::Box Hidden{343, 0, 338, 3};
// The band along the top that the screenshots take: the strip and some rows below it.
constexpr desktop::Box Band{0, 0, 1024, 64};
// The pointer away from the strip, below it; on the sliver; and over the strip's readouts.
constexpr int AwayX = 500;
constexpr int AwayY = 400;
constexpr int OverX = Shown.x + 30;
constexpr int OverY = 2;

// What covers the top of the output: how it is started, and its one colour, which the strip
// never draws.
struct Cover {
  const char* name;
  std::function<std::unique_ptr<desktop::ChildProcess>(SwaySession&)> start;
  desktop::Rgb colour;
};

bool Contains(const desktop::Box& box, int x, int y) {
  return x >= box.x && x < box.x + box.width && y >= box.y && y < box.y + box.height;
}

// Whether `box` of the shot differs from `colour` and everything else of the shot is that
// colour: the strip stands there and nothing else shows but what covers the band.
bool StandsOver(const Screenshot& shot, const desktop::Box& box, const desktop::Rgb& colour) {
  int inside = 0;
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      if (Contains(box, x, y)) {
        inside += shot.At(x, y) != colour;
      } else if (shot.At(x, y) != colour) {
        return false;
      }
    }
  }
  return inside == box.width * box.height;
}

// The shown strip's date and time, in its right third above its button: their texts change
// between shots.
constexpr desktop::Box Clock{Shown.x + 2 * Shown.width / 3, 0, Shown.width / 3, 28};

// The pixels of `box` that differ between the two shots, but for those of `leftOut`.
int Differences(const Screenshot& shot, const Screenshot& reference, const desktop::Box& box,
                const desktop::Box& leftOut = {}) {
  int differences = 0;
  for (int y = box.y; y < box.y + box.height; ++y) {
    for (int x = box.x; x < box.x + box.width; ++x) {
      if (Contains(leftOut, x, y)) continue;
      differences += shot.At(x, y) != reference.At(x, y);
    }
  }
  return differences;
}

class NativeStacking : public testing::Test {
 protected:
  void SetUp() override {
    if (const std::optional<std::string> missing = SwayMissing()) GTEST_SKIP() << *missing;
    session_ = std::make_unique<SwaySession>();
  }

  // Until the strip stands as `box` over `colour`: the last shot, or nothing when it does not
  // within the time.
  std::optional<Screenshot> WaitUntilStands(const desktop::Box& box, const desktop::Rgb& colour,
                                            desktop::Seconds timeout) {
    std::optional<Screenshot> shot;
    const bool stands = desktop::WaitUntil(
                            [&] {
                              shot = session_->Capture(Band);
                              return StandsOver(*shot, box, colour);
                            },
                            timeout)
                            .has_value();
    return stands ? shot : std::nullopt;
  }

  // The strip on the Wayland backend, whatever else the environment says.
  void StartStrip() {
    strip_ = session_->Launch({PEEKSTRIP_BINARY}, {{"PEEKSTRIP_BACKEND", "wayland"}});
  }

  // The strip shown and hidden on the empty desktop, with the pointer over it and away; the
  // strip ends after.
  void TakeReferences() {
    session_->Pointer().MoveTo(AwayX, AwayY);
    StartStrip();
    desktop_ = session_->Capture(Band).At(0, Band.height - 1);
    std::optional<Screenshot> hidden = WaitUntilStands(Hidden, desktop_, desktop::Seconds(5));
    ASSERT_TRUE(hidden) << session_->OutputOf(PEEKSTRIP_BINARY);
    hidden_ = std::move(*hidden);
    session_->Pointer().MoveTo(AwayX, 1);
    ASSERT_TRUE(WaitUntilStands(Shown, desktop_, desktop::Seconds(3)))
        << "the touched sliver did not show the strip on the empty desktop\n"
        << session_->OutputOf(PEEKSTRIP_BINARY);
    session_->Pointer().MoveTo(OverX, OverY);
    // Once its readouts show where the pointer is: the shots stay alike for a while.
    const bool settled =
        desktop::WaitUntil(
            [&] {
              shown_ = session_->Capture(Band);
              return desktop::HoldsFor(
                  [&] { return Differences(session_->Capture(Band), shown_, Shown, Clock) == 0; },
                  desktop::Seconds(0.3));
            },
            desktop::Seconds(3))
            .has_value();
    ASSERT_TRUE(settled) << "the shown strip did not settle";
    session_->Pointer().MoveTo(AwayX, AwayY);
    strip_.reset();
  }

  // The strip hidden and shown over the cover. The cover starts first: sway puts a surface
  // that comes later into the same layer below those that are there.
  void ExpectAbove(const Cover& cover) {
    ASSERT_NO_FATAL_FAILURE(TakeReferences());
    cover_ = cover.start(*session_);
    // The cover is up once the band shows its colour alone.
    ASSERT_TRUE(desktop::WaitUntil(
        [&] {
          return StandsOver(session_->Capture(Band), {0, 0, 0, 0}, cover.colour);
        },
        desktop::Seconds(5)))
        << cover.name << " did not show";

    StartStrip();
    const std::optional<Screenshot> hidden =
        WaitUntilStands(Hidden, cover.colour, desktop::Seconds(5));
    ASSERT_TRUE(hidden) << "the sliver is not above " << cover.name;
    EXPECT_EQ(Differences(*hidden, hidden_, Hidden), 0) << cover.name;

    // Touching the sliver reaches the strip, not what is below it.
    session_->Pointer().MoveTo(AwayX, 1);
    ASSERT_TRUE(WaitUntilStands(Shown, cover.colour, desktop::Seconds(3)))
        << "the strip did not show above " << cover.name;
    session_->Pointer().MoveTo(OverX, OverY);
    int differences = 0;
    EXPECT_TRUE(desktop::WaitUntil(
        [&] {
          return (differences = Differences(session_->Capture(Band), shown_, Shown, Clock)) == 0;
        },
        desktop::Seconds(1)))
        << "the shown strip over " << cover.name
        << " is not as on the empty desktop: " << differences << " pixels differ";

    session_->Pointer().MoveTo(AwayX, AwayY);
    EXPECT_TRUE(WaitUntilStands(Hidden, cover.colour, desktop::Seconds(3)))
        << "the strip did not hide again above " << cover.name;
    EXPECT_FALSE(strip_->WaitForExit(milliseconds(0)));
  }

  std::unique_ptr<SwaySession> session_;
  std::unique_ptr<desktop::ChildProcess> strip_;
  std::unique_ptr<desktop::ChildProcess> cover_;
  desktop::Rgb desktop_;
  Screenshot hidden_;
  Screenshot shown_;
};

TEST_F(NativeStacking, StaysAboveAFullscreenWindow) {
  if (!Installed("foot")) GTEST_SKIP() << "foot is not installed (scripts/setup test installs it)";
  // A terminal in one colour, its cursor hidden, made fullscreen once sway has its window.
  const Cover terminal{
      "a fullscreen terminal",
      [](SwaySession& session) {
        std::unique_ptr<desktop::ChildProcess> foot =
            session.Launch({"foot", "--config=/dev/null", "--app-id=peekstrip-cover",
                            "--override=colors.background=208030", "sh", "-c",
                            "printf '\\033[?25l'; exec sleep 600"});
        const bool mapped = desktop::WaitUntil(
                                [&] {
                                  return session.Message("get_tree").find("\"peekstrip-cover\"") !=
                                         std::string::npos;
                                },
                                desktop::Seconds(5))
                                .has_value();
        if (!mapped) throw std::runtime_error("foot did not map: " + session.OutputOf("foot"));
        session.Command("[app_id=peekstrip-cover] fullscreen enable");
        return foot;
      },
      {0x20, 0x80, 0x30}};
  // A failure there leaves no cover to look at.
  ASSERT_NO_FATAL_FAILURE(ExpectAbove(terminal));
  EXPECT_NE(session_->Message("get_tree").find("\"fullscreen_mode\": 1"), std::string::npos)
      << "the terminal was not fullscreen";
}

TEST_F(NativeStacking, StaysAboveASurfaceOfTheTopLayer) {
  // A rectangle over the output's whole width and the strip's rows, on the top layer.
  const Cover panel{"a surface of the top layer",
                    [](SwaySession& session) {
                      return session.Launch({LAYER_FILL_BINARY, "1024", "100", "2030a0"});
                    },
                    {0x20, 0x30, 0xa0}};
  ASSERT_NO_FATAL_FAILURE(ExpectAbove(panel));
  EXPECT_FALSE(cover_->WaitForExit(milliseconds(0))) << session_->OutputOf(LAYER_FILL_BINARY);
}

}  // namespace
}  // namespace wayland
