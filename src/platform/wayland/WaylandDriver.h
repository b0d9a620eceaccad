#pragma once

#include <memory>
#include <optional>

#include "platform/atspi/AtSpiService.h"
#include "platform/pango/PangoText.h"
#include "platform/posix/ClockSetWatch.h"
#include "platform/posix/PollDriver.h"
#include "platform/wayland/OutputProbe.h"
#include "platform/wayland/WaylandConnection.h"
#include "platform/wayland/WaylandPointer.h"
#include "platform/wayland/WaylandWindow.h"

namespace wayland {

// The toolkit's driver on a Wayland compositor that offers the layer shell. The screen is the
// output the compositor puts the strip on, in its logical pixels, which the window is placed in;
// the form's image has the output's own resolution, its scale given by the compositor's
// preferred scale. The window is a layer surface (WaylandWindow), and what the toolkit changes
// in a pass of its loop reaches the compositor in one commit, when the loop prepares to sleep.
class WaylandDriver final : public posix::PollDriver, private posix::PollSource {
 public:
  // Raises ToolkitFailure when the compositor gives the strip no output.
  WaylandDriver(const toolkit::AppInfo& app, std::unique_ptr<WaylandConnection> connection);
  ~WaylandDriver() override;

  // The layer shell tells a client no output's height: it is 0.
  toolkit::ScreenMetrics Screen() const override;
  toolkit::TextDriver& Text() override { return text_; }
  toolkit::AccessibleDriver& Accessibility() override { return accessible_; }

  // Only borderless windows: a layer surface has no frame.
  void NewWindow(const toolkit::WindowSpec& wanted) override;
  void DeleteWindow() override { window_.reset(); }
  void Place(const toolkit::PixelRect& place) override;
  // Makes the window's surface on the screen's output where it has none. Raises ToolkitFailure
  // when the compositor does not show it.
  void Show() override { window_->Show(screen_.output); }
  // The overlay layer already keeps it above every window, so this asks nothing.
  void Raise() override {}
  void Present(const toolkit::FormImage& image, const toolkit::PixelRect& area) override {
    window_->Present(image, area, screen_.scale);
  }

  // None while the pointer is off the program's window: the compositor tells a client nothing
  // of it there.
  std::optional<toolkit::POINT> ReadPointer() override;

  toolkit::Deadline Now() const override { return toolkit::MonotonicClock::now(); }

  // A client learns of the pointer only through its own surfaces' events, and every one of
  // them wakes the loop: until one comes, the pointer is where it was read last. So motion
  // always wakes it, with nothing to ask of the compositor.
  bool CanWakeOnMotion() const override { return true; }
  void WakeOnMotion(bool) override {}
  bool WakesOnMotion() const override { return true; }
  std::optional<toolkit::Deadline> PointerDoubtedFrom() const override { return std::nullopt; }

  // Reads the outputs again: the strip's own as it is now, or the one the compositor offers
  // when that is gone. A window shown whose surface the compositor closed, or whose output is
  // not the screen's any more, is told Closed, to be shown again there. When no output takes
  // the strip, nothing changes and the window waits without a surface for the next change.
  bool ApplyScreenChanges(toolkit::DriverEvents& events) override;

 private:
  // The display as a source of the wait. Prepare commits the window's changes, then flushes;
  // a read of the display prepared there ends in Check, read when poll() found it readable and
  // cancelled when not.
  int Prepare(std::vector<pollfd>& watched) override;
  bool Check(std::span<const pollfd> polled) override;
  void Run(toolkit::DriverEvents& events) override;
  std::optional<ChosenOutput> ReadScreen() const;
  // Sends what is queued; a full socket takes the rest once the compositor has read some.
  void Flush();
  void CancelRead();

  std::unique_ptr<WaylandConnection> connection_;  // first in, last out
  ChosenOutput screen_;
  pango::PangoText text_;  // no Xft resources here: fontconfig decides how text is rasterized
  toolkit::DriverEventQueue queue_;
  std::unique_ptr<WaylandWindow> window_;  // the strip's, while it is there
  WaylandPointer pointer_;
  bool reading_ = false;  // a read of the display is prepared
  posix::ClockSetWatch clockSet_{Sources()};
  atspi::AtSpiService accessible_;
};

}  // namespace wayland
