#pragma once

#include <functional>
#include <optional>

#include "platform/win32/GuiText.h"
#include "platform/win32/UiAutomation.h"
#include "platform/win32/Win32Screen.h"
#include "platform/win32/Windows.h"
#include "toolkit/Driver.h"
#include "toolkit/kit/DriverEventQueue.h"

namespace win32 {

class WindowProvider;

// The toolkit's driver on Windows: the screen is the primary monitor, the form's window is a popup
// tool window (always on top, no task-bar button, never activated, the program's icon), and the
// form's image reaches it through a DIB section, from which WM_PAINT repaints too. The thread
// sleeps in its message wait; the window procedure only notes what came, and Dispatch tells the
// toolkit, so no handler runs inside a system callback. The form's accessible tree is served as
// UI Automation from the first WM_GETOBJECT that asks for it: only then is uiautomationcore
// loaded, and its providers read the tree on this thread, through the window procedure.
class Win32Driver final : public toolkit::Driver, private toolkit::AccessibleDriver {
 public:
  // Registers the window class and takes the system's colours and the screen `measure` gives,
  // which it asks again when the system says the display or its DPI changed. `loadUia` gives
  // UI Automation's calls when a client first asks.
  explicit Win32Driver(ScreenMeasure measure = MeasureScreen, UiaLoader loadUia = LoadUiaCore);
  ~Win32Driver() override;
  Win32Driver(const Win32Driver&) = delete;
  Win32Driver& operator=(const Win32Driver&) = delete;

  toolkit::ScreenMetrics Screen() const override { return screen_; }
  bool ApplyScreenChanges(toolkit::DriverEvents& events) override;

  toolkit::TextDriver& Text() override { return text_; }

  // Only borderless windows, as on the other platforms.
  void NewWindow(const toolkit::WindowSpec& wanted) override;
  void DeleteWindow() override;
  void Place(const toolkit::PixelRect& place) override;
  void Show() override;
  void Raise() override;
  void Present(const toolkit::FormImage& image, const toolkit::PixelRect& area) override;
  // The tree as UI Automation reads it.
  toolkit::AccessibleDriver& Accessibility() override { return *this; }
  void Offer(toolkit::AccessibleTree* tree) override;
  // UI Automation's clients listen, once one has asked for the strip's elements.
  bool Serving() const override { return uia_ && uia_->ClientsAreListening(); }
  // The system's handle of the window, for what only the system can tell of it.
  ::HWND SystemWindow() const { return window_; }

  std::optional<toolkit::POINT> ReadPointer() override;

  toolkit::Deadline Now() const override { return toolkit::MonotonicClock::now(); }
  void Dispatch(toolkit::DriverEvents& events) override;
  void Wait(std::optional<toolkit::Deadline> until, toolkit::DriverEvents& events) override;

  // Raw input from the mouse, sunk into a message-only window of the driver's, tells of motion
  // anywhere where the system delivers it in the background. Where it does not (Wine 8), the
  // form's own mouse messages still end every rest the user can see: the pointer entering,
  // moving over or leaving the window.
  bool CanWakeOnMotion() const override { return sink_ != nullptr; }
  void WakeOnMotion(bool on) override;
  bool WakesOnMotion() const override { return wakesOnMotion_; }
  std::optional<toolkit::Deadline> PointerDoubtedFrom() const override { return std::nullopt; }

 private:
  // The window's place as last asked or reported, the last image presented to it, and its tree
  // with the UI Automation provider that serves it once a client has asked.
  struct Placed {
    toolkit::PixelRect place;
    HBITMAP bitmap = nullptr;
    std::uint32_t* bits = nullptr;
    int width = 0;
    int height = 0;
    toolkit::AccessibleTree* tree = nullptr;
    WindowProvider* provider = nullptr;  // one reference
  };

  static LRESULT CALLBACK WindowProcedure(::HWND window, UINT message, WPARAM wParam,
                                          LPARAM lParam);
  LRESULT Handle(::HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // Answers WM_GETOBJECT for UI Automation's root.
  LRESULT Serve(WPARAM wParam, LPARAM lParam);
  // The window's tree goes: clients holding its elements learn they are gone.
  void Withdraw();
  // Repaints what WM_PAINT asks for from the last image presented.
  void Paint();
  // The window's bitmap at the image's size; whether it was made afresh.
  bool Fit(Placed& placed, const toolkit::FormImage& image);
  // Everything noted ends a rest before it takes effect.
  void Queue(std::function<void(toolkit::DriverEvents&)> event) {
    queue_.Push([event = std::move(event)](toolkit::DriverEvents& events) {
      events.EventArrived();
      event(events);
    });
  }
  // Something arrived that can change what the strip shows: a rest ends.
  void Woken() {
    queue_.Push([](toolkit::DriverEvents& events) { events.EventArrived(); });
  }

  ScreenMeasure measure_;
  UiaLoader loadUia_;
  std::optional<UiaCore> uia_;  // loaded at the first client's request
  toolkit::ScreenMetrics screen_;
  GuiText text_;
  HDC memory_;  // selects a window's bitmap to copy it to the window
  HGDIOBJ originalBitmap_;
  ::HWND window_ = nullptr;  // the strip's, while it is there
  Placed placed_;
  toolkit::DriverEventQueue queue_;  // noted by the window procedure, for Dispatch
  bool releasing_ = false;           // the program ends the capture itself
  bool waitRanOut_ = false;          // the last wait ended at its deadline, not for a message
  bool leaveTracked_ = false;        // WM_MOUSELEAVE is asked for
  // Holds the capture: asking the system is a server request under Wine, on every move.
  ::HWND captured_ = nullptr;
  ::HWND sink_ = nullptr;  // where raw input goes
  bool wakesOnMotion_ = false;
  bool motionSinceRead_ = false;  // raw input came since the pointer was last read
};

}  // namespace win32
