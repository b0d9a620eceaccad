#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/ManualClock.h"
#include "toolkit/Toolkit.h"

namespace headless {

class HeadlessForm;
class HeadlessTimer;

// The screen a test scripts: its size in pixels, its twips per pixel, and where its top-left
// corner lies on the desktop, which only a change of display makes felt.
struct ScreenSetup {
  int widthPixels = 1024;
  int heightPixels = 768;
  float twipsPerPixelX = 15;
  float twipsPerPixelY = 15;
  int originX = 0;
  int originY = 0;
  friend bool operator==(const ScreenSetup&, const ScreenSetup&) = default;
};

// One call of SetWindowPos, as the window manager received it.
struct SetWindowPosCall {
  toolkit::HWND hwnd;
  toolkit::HWND insertAfter;
  std::int32_t x, y, cx, cy;
  std::uint32_t flags;
  std::int64_t atMs;  // virtual time of the call
};

// A deterministic toolkit for tests and off-screen rendering: a scripted screen and cursor, a
// manual clock, virtual time that only moves when the test advances it, and in-memory forms.
// Nothing happens unless the test makes it happen.
class HeadlessToolkit : public toolkit::Toolkit,
                        private toolkit::Screen,
                        private toolkit::WindowManager {
 public:
  explicit HeadlessToolkit(const toolkit::AppInfo& app, ScreenSetup screen = {});
  ~HeadlessToolkit() override;

  // The contract.
  std::unique_ptr<toolkit::Form> CreateForm(const toolkit::FormLayout& layout) override;
  int Run(toolkit::Form& startForm) override;
  toolkit::Screen& TheScreen() override { return *this; }
  toolkit::Clock& TheClock() override { return clock_; }
  toolkit::WindowManager& User32() override { return *this; }
  const toolkit::LocaleInfo& UserLocale() const override { return locale_; }
  const toolkit::AppInfo& App() const override { return app_; }

  // Driving the program: Start runs Load and shows the form; Advance moves virtual time on,
  // firing every timer event that falls due on the way, in order.
  void Start(toolkit::Form& startForm);
  void Advance(std::int64_t milliseconds);
  // The exit status once the program has ended (no window left, or a handler's error).
  std::optional<int> ExitStatus() const { return exitStatus_; }
  std::int64_t NowMs() const { return nowMs_; }
  // With rest on, a timer whose handler says the coming ticks can only repeat the last one
  // leaves them out until the first that can differ, or until something the test scripts
  // (cursor, screen, clock, a click, Wake) ends the rest, as a real backend's wake sources do.
  void SetRest(bool rest) { rest_ = rest; }
  bool Rests() const { return rest_; }
  // An event arrived: resting timers pass over the ticks left out so far and resume on their
  // grid.
  void Wake();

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

  // What the program did.
  const std::vector<SetWindowPosCall>& SetWindowPosCalls() const { return setWindowPosCalls_; }
  // Timer events delivered since the toolkit was made.
  std::int64_t TimerEvents() const { return timerEvents_; }
  // The latest handlers run and state changes that order matters for, e.g. "ClockTimer_Timer",
  // "ClockTimer.Enabled=false", "MainForm.Unload", "MainForm_Terminate"; at most TraceLength.
  static constexpr std::size_t TraceLength = 4096;
  const std::deque<std::string>& Trace() const { return trace_; }

  // The backend's own parts use these.
  void Record(std::string entry);
  // Runs a handler as the event loop does; an error it leaves ends the program with status 1.
  void Deliver(const std::string& object, const std::string& event,
               const std::function<void()>& handler);
  void FormCreated(HeadlessForm& form);
  void FormDestroyed(HeadlessForm& form);
  void FormUnloaded(HeadlessForm& form);

 private:
  // Screen.
  float Width() const override {
    return static_cast<float>(screen_.widthPixels) * screen_.twipsPerPixelX;
  }
  float TwipsPerPixelX() const override { return screen_.twipsPerPixelX; }
  float TwipsPerPixelY() const override { return screen_.twipsPerPixelY; }
  // WindowManager.
  toolkit::BOOL GetCursorPos(toolkit::POINT* point) override;
  toolkit::BOOL SetWindowPos(toolkit::HWND hwnd, toolkit::HWND insertAfter, std::int32_t x,
                             std::int32_t y, std::int32_t cx, std::int32_t cy,
                             std::uint32_t flags) override;

  HeadlessTimer* NextDueTimer(std::int64_t until) const;
  void ApplyDisplayChange();

  toolkit::AppInfo app_;
  ScreenSetup screen_;
  std::optional<ScreenSetup> pendingScreen_;
  std::int64_t displaySettlesMs_ = 0;  // when the pending screen takes over
  std::int64_t nowMs_ = 0;
  ManualClock clock_{nowMs_};
  toolkit::LocaleInfo locale_;
  toolkit::POINT cursor_{0, 0};
  bool cursorReadFails_ = false;
  std::vector<HeadlessForm*> forms_;  // every form alive, in creation order
  std::vector<SetWindowPosCall> setWindowPosCalls_;
  std::deque<std::string> trace_;
  std::optional<int> exitStatus_;
  toolkit::HWND nextHandle_ = 0x1001;
  bool rest_ = false;
  std::int64_t clockSets_ = 0;  // the clock's sets the timers have woken for
  std::int64_t timerEvents_ = 0;
};

}  // namespace headless
