#pragma once

// The program's toolkit over the headless driver, made as a platform makes its own: the one
// DriverToolkit over a driver, a clock and a locale, here the headless driver, the manual clock
// and the C locale. What a test scripts goes to the driver; what this adds is only what tests
// look at or need: the strip's window-manager calls and the handlers run, in order, virtual time
// moved on, and a form's border style or the locale as another layout or user would have them.
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/headless/HeadlessDriver.h"
#include "platform/headless/ManualClock.h"
#include "resources/Version.h"
#include "toolkit/kit/CLocale.h"
#include "toolkit/kit/DriverToolkit.h"

// One call of SetWindowPos, as the window manager received it.
struct SetWindowPosCall {
  toolkit::HWND hwnd;
  toolkit::HWND insertAfter;
  std::int32_t x, y, cx, cy;
  std::uint32_t flags;
  std::int64_t atMs;  // virtual time of the call
};

class HeadlessPlatform final : public toolkit::Toolkit, private toolkit::WindowManager {
 public:
  // Forms made with `borderStyle` have it, whatever their layout says.
  explicit HeadlessPlatform(const headless::ScreenSetup& screen = {},
                            std::optional<std::int16_t> borderStyle = std::nullopt)
      : HeadlessPlatform(Parts::Of(screen), borderStyle) {}

  // The toolkit, as DriverToolkit gives it.
  std::unique_ptr<toolkit::Form> CreateForm(const toolkit::FormLayout& layout) override {
    toolkit::FormLayout built = layout;
    if (borderStyle_) built.borderStyle = *borderStyle_;
    std::unique_ptr<toolkit::Form> form = kit_.CreateForm(built);
    made_ = kit_.TheForm();
    return form;
  }
  int Run(toolkit::Form& startForm) override { return kit_.Run(startForm); }
  toolkit::Screen& TheScreen() override { return kit_.TheScreen(); }
  toolkit::Clock& TheClock() override { return kit_.TheClock(); }
  toolkit::WindowManager& User32() override { return *this; }
  const toolkit::LocaleInfo& UserLocale() const override { return locale_; }
  const toolkit::AppInfo& App() const override { return kit_.App(); }
  bool ServesAccessible() const override { return kit_.ServesAccessible(); }

  // Start runs Load and shows the form; Advance moves virtual time on, running every tick and
  // event that falls due on the way, in order.
  void Start(toolkit::Form& startForm) { kit_.Start(startForm); }
  void Advance(std::int64_t milliseconds) {
    const toolkit::Deadline until = driver_.Now() + std::chrono::milliseconds(milliseconds);
    kit_.Loop().RunUntil(until);
    driver_.MoveTimeTo(until);
  }
  // The exit status once the program has ended (its form gone, or a handler's error).
  std::optional<int> ExitStatus() { return kit_.Loop().ExitStatus(); }

  // The screen changes under the program, which goes on with it at once.
  void SetScreen(const headless::ScreenSetup& screen) {
    driver_.SetScreen(screen);
    RunNow();
  }
  // A press and release of the first mouse button in the middle of the form's control `name`.
  void Click(std::string_view name) {
    const toolkit::PixelRect area = Form().ControlNamed(name).Area();
    driver_.QueueClick(area.x + area.width / 2, area.y + area.height / 2);
    RunNow();
  }
  // Assistive technology takes the action of the control at `id` in the form's layout, and it
  // runs.
  void Invoke(std::size_t id) {
    driver_.QueueInvoke(id);
    RunNow();
  }
  void SetLocale(const toolkit::LocaleInfo& locale) { locale_ = locale; }

  headless::HeadlessDriver& Driver() { return driver_; }
  headless::ManualClock& Clock() { return clock_; }
  toolkit::DriverToolkit& Kit() { return kit_; }
  // The form made last, as the toolkit made it; it stays readable after its window has gone.
  toolkit::DrawnForm& Form() { return *made_; }

  const std::vector<SetWindowPosCall>& SetWindowPosCalls() const { return setWindowPosCalls_; }
  // Timer events delivered since the toolkit was made.
  std::int64_t TimerEvents() { return kit_.Loop().TicksFired(); }
  // The latest handlers run and state changes that order matters for, e.g. "ClockTimer_Timer",
  // "ClockTimer.Enabled=false", "MainForm.Unload", "MainForm_Terminate"; at most TraceLength.
  static constexpr std::size_t TraceLength = 4096;
  const std::deque<std::string>& Trace() const { return trace_; }

 private:
  // The driver and the clock, made before the toolkit takes them over.
  struct Parts {
    static Parts Of(const headless::ScreenSetup& screen) {
      auto driver = std::make_unique<headless::HeadlessDriver>(screen);
      auto clock = std::make_unique<headless::ManualClock>(*driver);
      return {std::move(driver), std::move(clock)};
    }
    std::unique_ptr<headless::HeadlessDriver> driver;
    std::unique_ptr<headless::ManualClock> clock;
  };

  HeadlessPlatform(Parts parts, std::optional<std::int16_t> borderStyle)
      : driver_(*parts.driver),
        clock_(*parts.clock),
        kit_(
            ProgramInfo, [&parts](const toolkit::AppInfo&) { return std::move(parts.driver); },
            std::move(parts.clock), toolkit::CLocaleInfo()),
        locale_(toolkit::CLocaleInfo()),
        borderStyle_(borderStyle) {
    kit_.WatchDeliveries([this](std::string_view entry) {
      // A simulated day of ticks would otherwise keep millions of entries nobody reads.
      if (trace_.size() == TraceLength) trace_.pop_front();
      trace_.emplace_back(entry);
    });
  }

  // Runs what the script queued, at the time it is.
  void RunNow() { kit_.Loop().RunUntil(driver_.Now()); }

  // The window manager: the toolkit's, with every SetWindowPos call recorded.
  toolkit::BOOL GetCursorPos(toolkit::POINT* point) override {
    return kit_.User32().GetCursorPos(point);
  }
  toolkit::BOOL SetWindowPos(toolkit::HWND hwnd, toolkit::HWND insertAfter, std::int32_t x,
                             std::int32_t y, std::int32_t cx, std::int32_t cy,
                             std::uint32_t flags) override {
    setWindowPosCalls_.push_back({hwnd, insertAfter, x, y, cx, cy, flags, driver_.NowMs()});
    return kit_.User32().SetWindowPos(hwnd, insertAfter, x, y, cx, cy, flags);
  }

  headless::HeadlessDriver& driver_;  // the toolkit's
  headless::ManualClock& clock_;      // the toolkit's
  toolkit::DriverToolkit kit_;
  toolkit::LocaleInfo locale_;
  std::optional<std::int16_t> borderStyle_;
  toolkit::DrawnForm* made_ = nullptr;
  std::vector<SetWindowPosCall> setWindowPosCalls_;
  std::deque<std::string> trace_;
};
