// Feeds the strip's start-up and ticks hostile screens, timer intervals and cursor paths on the
// headless backend. The only outcomes allowed are correct ticks, a click on Exit, or one of the
// arithmetic errors, or the toolkit's refusal of a window or line no screen could hold, reported
// the way the toolkit reports them: exit status 1 and one line
// "peekstrip: <Object>_<Event>: <kind> (<detail>)" on stderr. Anything else aborts.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "form/MainForm.h"
#include "resources/Version.h"
#include "strip/TickInterval.h"
#include "toolkit/kit/DrawnForm.h"
#include "toolkit/kit/Error.h"
#include "unit/HeadlessPlatform.h"

namespace {

using toolkit::ErrorKind;

// The screens of the input at hand, for the fault report.
std::string screens;
// Whether every screen so far measured lengths the right way round: with twips per pixel
// negative the window's height is negative too, and its slide steps run backwards.
bool positiveScreens = true;

// Straight to the descriptor: stdio's stderr may be the capture below.
[[noreturn]] void Fault(const std::string& what) {
  dprintf(2, "fault: %s\nscreens: %s\n", what.c_str(), screens.c_str());
  std::abort();
}

bool ArithmeticKind(ErrorKind kind) {
  return kind == ErrorKind::Overflow || kind == ErrorKind::InvalidOperation ||
         kind == ErrorKind::DivisionByZero;
}

// The toolkit refuses windows and lines beyond what a screen can hold.
bool RefusalText(std::string_view detail) {
  return detail.starts_with("window size ") || detail.starts_with("line coordinates ");
}

// Collects what the program writes through stdio's stderr. The sanitizers and libFuzzer write to
// the descriptor or keep their own stream, so their reports still reach the terminal.
class StderrCapture {
 public:
  StderrCapture() : saved_(stderr), stream_(open_memstream(&buffer_, &size_)) {
    if (stream_ == nullptr) Fault("open_memstream failed");
    stderr = stream_;
  }
  ~StderrCapture() {
    stderr = saved_;
    std::fclose(stream_);
    std::free(buffer_);
  }
  std::string Text() {
    std::fflush(stream_);
    return std::string(buffer_, size_);
  }

 private:
  FILE* saved_;
  char* buffer_ = nullptr;
  std::size_t size_ = 0;
  FILE* stream_;
};

// The one report line of an error left by the Load or Timer handler.
bool IsExpectedReport(std::string_view text) {
  constexpr std::string_view Prefix = "peekstrip: ";
  if (!text.starts_with(Prefix) || !text.ends_with(")\n")) return false;
  if (text.find('\n') != text.size() - 1) return false;
  text.remove_prefix(Prefix.size());
  bool handlerKnown = false;
  for (std::string_view handler : {"MainForm_Load: ", "ClockTimer_Timer: "}) {
    if (text.starts_with(handler)) {
      text.remove_prefix(handler.size());
      handlerKnown = true;
    }
  }
  if (!handlerKnown) return false;
  for (std::string_view kind : {"overflow (", "invalid operation (", "division by zero ("}) {
    if (text.starts_with(kind)) return true;
  }
  constexpr std::string_view Failure = "toolkit failure (";
  return text.starts_with(Failure) && RefusalText(text.substr(Failure.size()));
}

float TwipsPerPixel(FuzzedDataProvider& data) {
  constexpr float Special[] = {15,
                               12,
                               7.5f,
                               5,
                               1,
                               0,
                               -0.0f,
                               -15,
                               1e-6f,
                               1e-45f,
                               1e9f,
                               3e38f,
                               std::numeric_limits<float>::infinity(),
                               std::numeric_limits<float>::quiet_NaN()};
  if (data.ConsumeBool()) return data.PickValueInArray(Special);
  return std::bit_cast<float>(data.ConsumeIntegral<std::uint32_t>());
}

int Pixels(FuzzedDataProvider& data) {
  constexpr int Special[] = {1024,
                             640,
                             7680,
                             1,
                             0,
                             -1,
                             -1024,
                             1 << 24,
                             std::numeric_limits<int>::max(),
                             std::numeric_limits<int>::min()};
  if (data.ConsumeBool()) return data.PickValueInArray(Special);
  return data.ConsumeIntegral<int>();
}

headless::ScreenSetup Screen(FuzzedDataProvider& data) {
  headless::ScreenSetup screen;
  screen.widthPixels = Pixels(data);
  screen.heightPixels = Pixels(data);
  screen.twipsPerPixelX = TwipsPerPixel(data);
  screen.twipsPerPixelY = TwipsPerPixel(data);
  char text[160];
  std::snprintf(text, sizeof text, "{%d x %d px, %.9g x %.9g twips per px} ", screen.widthPixels,
                screen.heightPixels, static_cast<double>(screen.twipsPerPixelX),
                static_cast<double>(screen.twipsPerPixelY));
  screens += text;
  positiveScreens = positiveScreens && screen.twipsPerPixelX > 0 && screen.twipsPerPixelY > 0;
  return screen;
}

std::int32_t Interval(FuzzedDataProvider& data) {
  constexpr std::int32_t Special[] = {30,
                                      1,
                                      2,
                                      0,
                                      -1,
                                      100,
                                      1000,
                                      65535,
                                      std::numeric_limits<std::int32_t>::max(),
                                      std::numeric_limits<std::int32_t>::min()};
  if (data.ConsumeBool()) return data.PickValueInArray(Special);
  return data.ConsumeIntegral<std::int32_t>();
}

// A cursor near the window's edges (where the bounds are decided) or anywhere at all.
void MoveCursor(FuzzedDataProvider& data, HeadlessPlatform& kit, const toolkit::DrawnForm& form) {
  if (data.ConsumeBool()) {
    const int x[] = {form.LeftPx() - 1, form.LeftPx(), form.LeftPx() + form.WidthPx() - 1,
                     form.LeftPx() + form.WidthPx()};
    const int y[] = {form.TopPx() - 1,
                     form.TopPx(),
                     0,
                     1,
                     2,
                     form.TopPx() + form.HeightPx() - 2,
                     form.TopPx() + form.HeightPx() - 1};
    kit.Driver().SetPointer(data.PickValueInArray(x), data.PickValueInArray(y));
  } else {
    kit.Driver().SetPointer(data.ConsumeIntegral<std::int32_t>(),
                            data.ConsumeIntegral<std::int32_t>());
  }
}

// What must hold after every step that left the program running. The bounds that depend on the
// screen and the interval are checked only while both are as the program started them.
void CheckState(const StripState& s, const toolkit::DrawnForm& form, bool ticked, bool undisturbed,
                float twipsPerPixelY) {
  if (s.SlideOffset < 0 && positiveScreens) {
    Fault("negative SlideOffset " + std::to_string(s.SlideOffset));
  }
  if (s.HideDelay < 0) Fault("negative HideDelay " + std::to_string(s.HideDelay));
  if (ticked && s.TopMostCountdown < 1) {
    Fault("TopMostCountdown " + std::to_string(s.TopMostCountdown) + " after a tick");
  }
  if (!undisturbed) return;
  // A window lower than the three peek rows never rises at all.
  const double hidden = std::max(0.0, static_cast<double>(form.Height()) - 3.0 * twipsPerPixelY);
  if (s.SlideOffset > hidden + 0.5) Fault("SlideOffset " + std::to_string(s.SlideOffset));
  if (s.HideDelay > 10) Fault("HideDelay " + std::to_string(s.HideDelay));
  if (s.TopMostCountdown > 67) Fault("TopMostCountdown " + std::to_string(s.TopMostCountdown));
}

void Run(FuzzedDataProvider& data) {
  screens.clear();
  positiveScreens = true;
  const headless::ScreenSetup screen = Screen(data);
  StderrCapture err;
  HeadlessPlatform kit(screen);
  std::unique_ptr<MainForm> mainForm;
  try {
    mainForm = std::make_unique<MainForm>(kit);
  } catch (const toolkit::ToolkitError& error) {
    // Building the window fails before any handler runs; main reports it and exits with 1.
    const bool refused = error.Kind() == ErrorKind::ToolkitFailure && RefusalText(error.what());
    if (!ArithmeticKind(error.Kind()) && !refused) {
      Fault(std::string("building the window: ") + error.what());
    }
    return;
  }
  toolkit::DrawnForm& form = kit.Form();
  kit.Start(form);

  bool ticked = false;
  bool undisturbed = true;
  bool clicked = false;
  while (!kit.ExitStatus() && data.remaining_bytes() > 0) {
    switch (data.ConsumeIntegralInRange(0, 7)) {
      case 0:
      case 1:
        MoveCursor(data, kit, form);
        break;
      case 2:
      case 3: {
        const std::int64_t before = kit.Driver().NowMs();
        kit.Advance(data.ConsumeIntegralInRange(0, 400));
        ticked = ticked ||
                 (form.TimerNamed("ClockTimer").Interval() > 0 && kit.Driver().NowMs() > before);
        break;
      }
      case 4: {
        const std::int32_t interval = Interval(data);
        try {
          form.TimerNamed("ClockTimer").SetInterval(interval);
          if (interval < 0) Fault("negative interval accepted");
        } catch (const toolkit::ToolkitError& error) {
          if (interval >= 0 || error.Kind() != ErrorKind::ToolkitFailure) {
            Fault(std::string("SetInterval: ") + error.what());
          }
        }
        undisturbed = undisturbed && interval == TickIntervalMs;
        break;
      }
      case 5:
        kit.Driver().SetPointerReadFails(data.ConsumeBool());
        break;
      case 6:
        kit.SetScreen(Screen(data));
        undisturbed = false;
        break;
      case 7:
        kit.Click("ExitButton");
        clicked = true;
        break;
    }
    if (!kit.ExitStatus()) {
      if (!err.Text().empty()) Fault("stderr while running: " + err.Text());
      CheckState(mainForm->State(), form, ticked, undisturbed, screen.twipsPerPixelY);
    }
  }

  const std::string text = err.Text();
  if (kit.ExitStatus() == 1) {
    if (!IsExpectedReport(text)) Fault("exit status 1 with stderr \"" + text + "\"");
  } else if (kit.ExitStatus() == 0) {
    if (!clicked || !text.empty()) Fault("exit status 0 with stderr \"" + text + "\"");
  } else if (!text.empty()) {
    Fault("stderr without an exit: \"" + text + "\"");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  FuzzedDataProvider data(bytes, size);
  try {
    Run(data);
  } catch (const std::exception& error) {
    Fault(std::string("exception escaped the event loop: ") + error.what());
  }
  return 0;
}
