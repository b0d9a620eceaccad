// The real program on private X servers that misbehave: the server dies under it, another
// client moves it, odd scales and screen sizes, a window manager that comes and goes, a locale,
// time zone or font setup that is not there.
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "XStripGeometry.h"
#include "desktop/DesktopSession.h"

namespace reliability {
namespace {

using desktop::Box;
using desktop::ChildProcess;
using desktop::DesktopSession;
using desktop::Seconds;
using desktop::SessionOptions;
using desktop::WaitUntil;

constexpr Seconds WindowTimeout{15};
// 10 wait ticks and 25 slide ticks of 30 ms, with room for a loaded machine.
constexpr Seconds SlideTimeout{3};

struct Running {
  std::unique_ptr<DesktopSession> desktop;
  std::unique_ptr<ChildProcess> program;
  Window strip = None;
};

std::string Output(const Running& run) {
  return run.desktop->OutputOf(PEEKSTRIP_BINARY);
}

// A desktop with the strip started on it, the pointer parked away from it.
void Start(Running& run, const SessionOptions& options,
           const ChildProcess::Environment& environment = {}) {
  run.desktop = std::make_unique<DesktopSession>(options);
  run.desktop->MovePointer(5, options.height - 5);
  run.program = run.desktop->Launch({PEEKSTRIP_BINARY}, environment);
  const std::optional<Window> strip =
      run.desktop->WaitForOverrideWindow("peekstrip", WindowTimeout);
  ASSERT_TRUE(strip) << "no strip window; output:\n" << Output(run);
  run.strip = *strip;
}

bool TopReaches(Running& run, int top, Seconds timeout) {
  return WaitUntil([&] { return run.desktop->Geometry(run.strip).y == top; }, timeout).has_value();
}

int Lines(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// Kills the server under a running strip: SIGTERM lets Xvfb close its clients' connections,
// SIGKILL just drops them.
class ServerLoss : public testing::TestWithParam<int> {};

TEST_P(ServerLoss, EndsWithinASecondWithStatusOneAndOneLine) {
  for (int round = 0; round < 5; ++round) {
    Running run;
    ASSERT_NO_FATAL_FAILURE(Start(run, {}));
    run.desktop->KillServer(GetParam());
    const auto start = std::chrono::steady_clock::now();
    const std::optional<int> status = run.program->WaitForExit(std::chrono::milliseconds(1000));
    ASSERT_TRUE(status) << "still running 1 s after the server went, round " << round;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));
    EXPECT_TRUE(WIFEXITED(*status))
        << "ended by signal " << WTERMSIG(*status) << (WCOREDUMP(*status) ? " with a core" : "");
    EXPECT_EQ(desktop::ExitCode(*status), 1);
    const std::string output = Output(run);
    EXPECT_EQ(Lines(output), 1) << output;
    EXPECT_EQ(output.rfind("peekstrip: ", 0), 0u) << output;
  }
}

INSTANTIATE_TEST_SUITE_P(Signals, ServerLoss, testing::Values(SIGTERM, SIGKILL),
                         [](const testing::TestParamInfo<int>& param) {
                           return param.param == SIGTERM ? std::string("Term")
                                                         : std::string("Kill");
                         });

// Ticks write only the top, so a foreign move keeps its left and loses its top.
TEST(ForeignMove, IsUndoneByTheNextTickThatWritesTheTop) {
  Running run;
  ASSERT_NO_FATAL_FAILURE(Start(run, {}));
  const StripGeometry expected = ExpectedGeometry(1024, 96);
  ASSERT_TRUE(TopReaches(run, expected.hiddenTop, SlideTimeout));
  Display* display = run.desktop->Dpy();
  XMoveWindow(display, run.strip, 17, 300);
  XSync(display, False);
  EXPECT_TRUE(TopReaches(run, expected.hiddenTop, Seconds(0.1)))
      << run.desktop->Geometry(run.strip);
  EXPECT_EQ(run.desktop->Geometry(run.strip).x, 17);

  // Shown, with the pointer following the strip to where it was moved, so that it stays over
  // it and no wait holds the next write back.
  run.desktop->MovePointer(17 + 10, 1);
  ASSERT_TRUE(TopReaches(run, 0, SlideTimeout));
  XMoveWindow(display, run.strip, 17, 200);
  run.desktop->MovePointer(17 + 10, 210);
  EXPECT_TRUE(TopReaches(run, 0, Seconds(0.1))) << run.desktop->Geometry(run.strip);
}

struct ScreenCase {
  const char* name;
  int width;
  int height;
  double dpi;  // written as Xft.dpi unless 96
};

class HostileScreen : public testing::TestWithParam<ScreenCase> {};

TEST_P(HostileScreen, StripFollowsTheStartupAndSlideRulesToThePixel) {
  const ScreenCase& c = GetParam();
  const SessionOptions options{
      .width = c.width, .height = c.height, .dpi = c.dpi == 96 ? 0 : c.dpi};
  Running run;
  ASSERT_NO_FATAL_FAILURE(Start(run, options));
  const StripGeometry expected = ExpectedGeometry(c.width, c.dpi);
  EXPECT_TRUE(TopReaches(run, expected.hiddenTop, SlideTimeout));
  EXPECT_EQ(run.desktop->Geometry(run.strip),
            (Box{expected.left, expected.hiddenTop, expected.width, expected.height}));
  // Rows 0 and 1 of the sliver bring it back, the last shown row does not.
  run.desktop->MovePointer(expected.left + expected.width - 1, 1);
  EXPECT_TRUE(TopReaches(run, 0, SlideTimeout)) << run.desktop->Geometry(run.strip);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, HostileScreen,
    testing::Values(ScreenCase{"Dpi72", 1024, 768, 72}, ScreenCase{"Dpi144", 1024, 768, 144},
                    ScreenCase{"Dpi192", 1024, 768, 192}, ScreenCase{"Dpi288", 1024, 768, 288},
                    ScreenCase{"Narrow640", 640, 480, 96}, ScreenCase{"Wide7680", 7680, 1080, 96},
                    ScreenCase{"Wide7680Dpi192", 7680, 1080, 192}),
    [](const testing::TestParamInfo<ScreenCase>& param) { return std::string(param.param.name); });

TEST(WindowManager, KilledAndRestartedUnderTheStripLeavesItInPlaceAndWorking) {
  Running run;
  ASSERT_NO_FATAL_FAILURE(Start(run, {.windowManager = "openbox"}));
  const StripGeometry expected = ExpectedGeometry(1024, 96);
  const Box hidden{expected.left, expected.hiddenTop, expected.width, expected.height};
  ASSERT_TRUE(TopReaches(run, expected.hiddenTop, SlideTimeout));
  run.desktop->StopWindowManager();
  EXPECT_TRUE(
      desktop::HoldsFor([&] { return run.desktop->Geometry(run.strip) == hidden; }, Seconds(0.5)));
  run.desktop->StartWindowManager("openbox");
  EXPECT_TRUE(
      desktop::HoldsFor([&] { return run.desktop->Geometry(run.strip) == hidden; }, Seconds(0.5)));
  run.desktop->MovePointer(expected.left, 0);
  EXPECT_TRUE(TopReaches(run, 0, SlideTimeout));
  run.desktop->MovePointer(5, 700);
  EXPECT_TRUE(TopReaches(run, expected.hiddenTop, SlideTimeout));
  EXPECT_FALSE(run.program->WaitForExit(std::chrono::milliseconds(0)));
}

struct EnvironmentCase {
  const char* name;
  const char* variable;
  const char* value;
};

class OddEnvironment : public testing::TestWithParam<EnvironmentCase> {};

// Locales and time zones that are not there change the text, never whether the strip runs.
TEST_P(OddEnvironment, StripStillStartsAndSlides) {
  const EnvironmentCase& c = GetParam();
  Running run;
  ASSERT_NO_FATAL_FAILURE(Start(run, {}, {{c.variable, c.value}}));
  const StripGeometry expected = ExpectedGeometry(1024, 96);
  EXPECT_TRUE(TopReaches(run, expected.hiddenTop, SlideTimeout));
  run.desktop->MovePointer(expected.left + 1, 0);
  EXPECT_TRUE(TopReaches(run, 0, SlideTimeout));
  EXPECT_FALSE(run.program->WaitForExit(std::chrono::milliseconds(0)));
  EXPECT_EQ(Output(run), "");
}

INSTANTIATE_TEST_SUITE_P(
    Variables, OddEnvironment,
    testing::Values(EnvironmentCase{"LangMissing", "LANG", "xx_YY.UTF-8"},
                    EnvironmentCase{"LcAllMissing", "LC_ALL", "tlh_QO.ISO-8859-1"},
                    EnvironmentCase{"TzFarAhead", "TZ", "Pacific/Kiritimati"},
                    EnvironmentCase{"TzPosix", "TZ", "ABC+13:45DEF,M3.5.0,M10.5.0"},
                    EnvironmentCase{"TzUnknown", "TZ", "Nowhere/Atlantis"},
                    EnvironmentCase{"TzEmpty", "TZ", ""}),
    [](const testing::TestParamInfo<EnvironmentCase>& param) {
      return std::string(param.param.name);
    });

// The wall clock set back a day and then ahead a year under the running strip, as an
// administrator or a time daemon may: the ticks keep their pace, so it hides and shows as ever.
TEST(ClockJump, LeavesTheSlidesOnTime) {
  const std::filesystem::path offset =
      std::filesystem::temp_directory_path() / ("peekstrip-clock-" + std::to_string(getpid()));
  const auto setOffset = [&](const char* shift) { std::ofstream(offset) << shift << "\n"; };
  setOffset("+0");
  Running run;
  // libfaketime reads the file on every call; the monotonic clock stays the real one, as a
  // change of the system time leaves it.
  ASSERT_NO_FATAL_FAILURE(Start(run, {},
                                {{"LD_PRELOAD", FAKETIME_LIBRARY},
                                 {"FAKETIME_TIMESTAMP_FILE", offset.string()},
                                 {"FAKETIME_NO_CACHE", "1"},
                                 {"FAKETIME_DONT_FAKE_MONOTONIC", "1"},
                                 // preloaded ahead of a sanitized build's runtime
                                 {"ASAN_OPTIONS", "verify_asan_link_order=0"}}));
  const StripGeometry expected = ExpectedGeometry(1024, 96);
  ASSERT_TRUE(TopReaches(run, expected.hiddenTop, SlideTimeout));
  for (const char* shift : {"-1d", "+365d"}) {
    SCOPED_TRACE(shift);
    setOffset(shift);
    run.desktop->MovePointer(expected.left + 10, 0);
    EXPECT_TRUE(TopReaches(run, 0, SlideTimeout)) << run.desktop->Geometry(run.strip);
    run.desktop->MovePointer(5, 700);
    EXPECT_TRUE(TopReaches(run, expected.hiddenTop, SlideTimeout))
        << run.desktop->Geometry(run.strip);
  }
  EXPECT_FALSE(run.program->WaitForExit(std::chrono::milliseconds(0)));
  EXPECT_EQ(Output(run), "");
  std::filesystem::remove(offset);
}

// With no font at all the strip either shows and works or says why in one line and ends with
// status 1; it never crashes or hangs.
TEST(NoFont, StripShowsOrFailsInOneLine) {
  const std::filesystem::path config =
      std::filesystem::temp_directory_path() / ("peekstrip-nofont-" + std::to_string(getpid()));
  std::filesystem::create_directories(config / "cache");
  {
    std::ofstream file(config / "fonts.conf");
    file << "<?xml version=\"1.0\"?>\n<fontconfig><cachedir>" << (config / "cache").string()
         << "</cachedir></fontconfig>\n";
  }
  DesktopSession desktop(SessionOptions{});
  desktop.MovePointer(5, 700);
  auto program =
      desktop.Launch({PEEKSTRIP_BINARY}, {{"FONTCONFIG_FILE", (config / "fonts.conf").string()}});
  const std::optional<Window> strip = desktop.WaitForOverrideWindow("peekstrip", Seconds(10));
  if (strip) {
    const StripGeometry expected = ExpectedGeometry(1024, 96);
    EXPECT_TRUE(
        WaitUntil([&] { return desktop.Geometry(*strip).y == expected.hiddenTop; }, SlideTimeout));
    EXPECT_FALSE(program->WaitForExit(std::chrono::milliseconds(0)));
  } else {
    const std::optional<int> status = program->WaitForExit(std::chrono::milliseconds(1000));
    ASSERT_TRUE(status) << "no window and still running";
    EXPECT_TRUE(WIFEXITED(*status));
    EXPECT_EQ(desktop::ExitCode(*status), 1);
    const std::string output = desktop.OutputOf(PEEKSTRIP_BINARY);
    EXPECT_EQ(Lines(output), 1) << output;
    EXPECT_NE(output.find("peekstrip: no usable sans-serif font at "), std::string::npos) << output;
  }
  program.reset();
  std::filesystem::remove_all(config);
}

}  // namespace
}  // namespace reliability
