#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <vector>

#include "platform/atspi/AtSpiService.h"
#include "platform/pango/PangoText.h"
#include "platform/posix/ClockSetWatch.h"
#include "platform/posix/PollDriver.h"
#include "platform/x11/PointerTrust.h"
#include "platform/x11/RawMotion.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11Screen.h"

namespace x11 {

// The toolkit's driver on an X server: the screen is the primary monitor, the form's window is an
// override-redirect top-level window, and the form's image reaches it by PutImage. The window is
// placed in root-window pixels, its real position followed from the server, so a move by anyone
// else is reported and undone by the next move the program makes.
class X11Driver final : public posix::PollDriver, private posix::PollSource {
 public:
  // Connects to the display named by DISPLAY; raises NoDisplay when there is none, and
  // ToolkitFailure when it cannot serve the strip.
  explicit X11Driver(const toolkit::AppInfo& app);
  ~X11Driver() override;

  toolkit::ScreenMetrics Screen() const override { return screen_.Metrics(); }
  toolkit::TextDriver& Text() override { return text_; }
  toolkit::AccessibleDriver& Accessibility() override { return accessible_; }

  // Only borderless windows: there is no frame to draw without a window manager.
  void NewWindow(const toolkit::WindowSpec& wanted) override;
  void DeleteWindow() override;
  void Place(const toolkit::PixelRect& place) override;
  void Show() override;
  void Raise() override;
  void Present(const toolkit::FormImage& image, const toolkit::PixelRect& area) override;

  // None while the pointer is on another X screen, where it has no place on this one, and
  // where the server cannot vouch for the point it reports (see PointerTrust). While the last
  // reading still stands (see readingStands_), it is given again without asking the server.
  std::optional<toolkit::POINT> ReadPointer() override;

  toolkit::Deadline Now() const override { return toolkit::MonotonicClock::now(); }

  // XInput2 raw motion, where the server has it.
  bool CanWakeOnMotion() const override { return rawMotion_.Available(); }
  void WakeOnMotion(bool on) override;
  std::optional<toolkit::Deadline> PointerDoubtedFrom() const override {
    return pointerTrust_.DoubtedFrom();
  }

  bool WakesOnMotion() const override { return rawMotion_.Selected(); }
  bool ApplyScreenChanges(toolkit::DriverEvents& events) override;

 private:
  // The connection as a source of the wait: its descriptor, watched once what was asked has
  // been sent; events in hand, or read while it sent, end the wait at once.
  int Prepare(std::vector<pollfd>& watched) override;
  bool Check(std::span<const pollfd> polled) override;
  void Run(toolkit::DriverEvents& events) override;
  // The pointer as the server reports it now: one round trip.
  std::optional<toolkit::POINT> AskPointer();
  // The place relative to the primary monitor, in root-window pixels; raises ToolkitFailure
  // for one the X protocol cannot express.
  toolkit::PixelRect RootPlace(const toolkit::PixelRect& place) const;
  void Handle(XEvent& event, toolkit::DriverEvents& events);
  void TrackConfigure(const XConfigureEvent& event, toolkit::DriverEvents& events);

  X11Connection connection_;  // first in, last out: everything below talks through it
  X11Screen screen_;
  PointerTrust pointerTrust_;
  pango::PangoText text_;
  RawMotion rawMotion_;
  GC gc_;          // copies images to windows
  XImage format_;  // how the server takes an image of the visual: a header without pixels
  bool direct_;    // whether that is the form image's own layout, one 0x00RRGGBB word a pixel
  std::vector<char> imageBytes_;  // the converted pixels, where it is not
  Window window_ = None;          // the strip's, while it is there
  // Its place on the root window as last requested or reported, and its size.
  toolkit::PixelRect root_;
  unsigned long lastMoveSerial_ = 0;  // reports older than this move are out of date
  // The latest reading of the pointer, and whether it still stands: it was taken while raw
  // motion was selected, and since then no raw motion, no pointer event of a window and no
  // screen change has come.
  std::optional<toolkit::POINT> lastReading_;
  bool readingStands_ = false;
  posix::ClockSetWatch clockSet_{Sources()};
  atspi::AtSpiService accessible_;
};

}  // namespace x11
