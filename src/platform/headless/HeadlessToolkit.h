#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/HeadlessDriver.h"
#include "platform/headless/ManualClock.h"
#include "toolkit/Toolkit.h"
#include "toolkit/kit/DrawnForm.h"
#include "toolkit/kit/DriverUser32.h"
#include "toolkit/kit/EventLoop.h"
#include "toolkit/kit/HandlerDelivery.h"

namespace headless {

// One call of SetWindowPos, as the window manager received it.
struct SetWindowPosCall {
  toolkit::HWND hwnd;
  toolkit::HWND insertAfter;
  std::int32_t x, y, cx, cy;
  std::uint32_t flags;
  std::int64_t atMs;  // virtual time of the call
};

// The toolkit's own forms on the headless driver, for tests and off-screen rendering: a scripted
// screen and cursor, a manual clock, and virtual time that only moves when the test advances
// it. The toolkit's one event loop runs them, so ticks, events and what they paint come as on a
// real platform. Nothing happens unless the test makes it happen.
class HeadlessToolkit : public toolkit::Toolkit, private toolkit::WindowManager {
 public:
  explicit HeadlessToolkit(const toolkit::AppInfo& app, ScreenSetup screen = {});
  ~HeadlessToolkit() override;

  // The contract.
  std::unique_ptr<toolkit::Form> CreateForm(const toolkit::FormLayout& layout) override;
  int Run(toolkit::Form& startForm) override;
  toolkit::Screen& TheScreen() override { return screen_; }
  toolkit::Clock& TheClock() override { return clock_; }
  toolkit::WindowManager& User32() override { return *this; }
  const toolkit::LocaleInfo& UserLocale() const override { return locale_; }
  const toolkit::AppInfo& App() const override { return app_; }

  // Driving the program: Start runs Load and shows the form; Advance moves virtual time on,
  // firing every timer event that falls due on the way, in order.
  void Start(toolkit::Form& startForm);
  void Advance(std::int64_t milliseconds);
  // The exit status once the program has ended (no window left, or a handler's error).
  std::optional<int> ExitStatus() const;
  std::int64_t NowMs() const { return driver_.NowMs(); }
  // With rest on, a timer whose handler says the coming ticks can only repeat the last one
  // leaves them out until the first that can differ, or until something the test scripts
  // (cursor, screen, clock, a click, Wake) ends the rest, as a real backend's wake sources do.
  void SetRest(bool rest) { driver_.SetWakeOnMotion(rest); }
  // An event arrives (another client moved the window, say): resting timers pass over the
  // ticks left out so far and resume on their grid.
  void Wake() { driver_.QueueWake(); }

  // Scripting the surroundings.
  // The screen changes under the program, without telling it.
  void SetScreen(const ScreenSetup& screen);
  // The display changes as a monitor or resolution change does: the program goes on with the
  // old screen until no change has come for DisplaySettleMs of virtual time, then the windows,
  // which stayed where they were on the desktop, get DisplayChanged. The cursor is always
  // scripted on the screen in force.
  void ChangeDisplay(const ScreenSetup& screen);
  void SetCursor(std::int32_t x, std::int32_t y);
  // While set, GetCursorPos fails and writes nothing.
  void SetCursorReadFails(bool fails);
  void SetLocale(const toolkit::LocaleInfo& locale) { locale_ = locale; }
  ManualClock& Clock() { return clock_; }
  // A press and release of the first mouse button in the middle of the form's control `name`.
  void Click(toolkit::DrawnForm& form, std::string_view name);
  // Assistive technology takes the action of item `item` of the form's tree, and it runs.
  void Invoke(toolkit::DrawnForm& form, std::size_t item);
  // The forms made from now on have this border style, as another layout would have them.
  void SetBorderStyleOfNewForms(std::int16_t style) { borderStyle_ = style; }

  // What the program did.
  const HeadlessDriver& Driver() const { return driver_; }
  const std::vector<SetWindowPosCall>& SetWindowPosCalls() const { return setWindowPosCalls_; }
  // Timer events delivered since the toolkit was made.
  std::int64_t TimerEvents() const { return loop_.TicksFired(); }
  // The latest handlers run and state changes that order matters for, e.g. "ClockTimer_Timer",
  // "ClockTimer.Enabled=false", "MainForm.Unload", "MainForm_Terminate"; at most TraceLength.
  static constexpr std::size_t TraceLength = 4096;
  const std::deque<std::string>& Trace() const { return delivery_.trace; }

 private:
  // Runs the handlers as every loop does, keeping the trace.
  class TracingDelivery final : public toolkit::HandlerDelivery {
   public:
    using HandlerDelivery::HandlerDelivery;
    bool Deliver(std::string_view object, std::string_view event,
                 const std::function<void()>& handler) override;
    void Trace(std::string_view entry) override;
    std::deque<std::string> trace;
  };

  // WindowManager: the toolkit's, with every SetWindowPos call recorded.
  toolkit::BOOL GetCursorPos(toolkit::POINT* point) override;
  toolkit::BOOL SetWindowPos(toolkit::HWND hwnd, toolkit::HWND insertAfter, std::int32_t x,
                             std::int32_t y, std::int32_t cx, std::int32_t cy,
                             std::uint32_t flags) override;

  toolkit::AppInfo app_;
  HeadlessDriver driver_;
  toolkit::ScreenSnapshot snapshot_{driver_};
  toolkit::DriverScreen screen_{snapshot_};
  toolkit::FormSlot slot_;
  TracingDelivery delivery_{app_};
  toolkit::PointerReader pointer_{driver_};
  toolkit::EventLoop loop_{driver_, snapshot_, pointer_, slot_, delivery_};
  toolkit::DriverUser32 user32_{pointer_, slot_};
  ManualClock clock_{driver_.VirtualMs()};
  toolkit::LocaleInfo locale_;
  toolkit::POINT cursor_{0, 0};
  bool cursorReadFails_ = false;
  bool formMade_ = false;
  std::vector<SetWindowPosCall> setWindowPosCalls_;
  std::optional<std::int16_t> borderStyle_;
  std::int64_t clockSets_ = 0;  // the clock's sets the timers have woken for
};

}  // namespace headless
