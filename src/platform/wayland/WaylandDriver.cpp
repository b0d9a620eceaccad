#include "platform/wayland/WaylandDriver.h"

#include <poll.h>

#include <cerrno>

#include "toolkit/kit/Error.h"
#include "toolkit/kit/PixelGeometry.h"

namespace wayland {

WaylandDriver::WaylandDriver(const toolkit::AppInfo& app,
                             std::unique_ptr<WaylandConnection> connection)
    : connection_(std::move(connection)),
      screen_(ProbeOutput(*connection_)),
      pointer_(*connection_, screen_.scale, window_, queue_),
      accessible_(app, Sources()) {
  Sources().Add(*this);
  connection_->OnOutputsChanged([this] {
    queue_.Push([](toolkit::DriverEvents& events) {
      // Like every event, a change ends a rest.
      events.EventArrived();
      events.ScreenChanged();
    });
  });
}

WaylandDriver::~WaylandDriver() {
  CancelRead();
  connection_->OnOutputsChanged(nullptr);
}

toolkit::ScreenMetrics WaylandDriver::Screen() const {
  const double dpi = DotsPerInch(screen_.scale);
  return {screen_.width, 0, dpi, dpi, screen_.scale.per120};
}

void WaylandDriver::NewWindow(const toolkit::WindowSpec& wanted) {
  if (wanted.borderStyle != 0) {
    throw toolkit::ToolkitError(toolkit::ErrorKind::ToolkitFailure,
                                "only borderless windows are supported");
  }
  toolkit::CheckWindowSize(wanted.place.width, wanted.place.height);
  window_ = std::make_unique<WaylandWindow>(*connection_, queue_, wanted.place);
}

void WaylandDriver::Place(const toolkit::PixelRect& place) {
  toolkit::CheckWindowSize(place.width, place.height);
  window_->Place(place);
}

std::optional<toolkit::POINT> WaylandDriver::ReadPointer() {
  return pointer_.Position();
}

int WaylandDriver::Prepare(std::vector<pollfd>& watched) {
  // A tick that moves the strip and changes its labels costs one commit.
  if (window_ != nullptr) window_->Commit();
  wl_display* display = connection_->Display();
  watched.push_back({wl_display_get_fd(display), POLLIN, 0});
  if (!queue_.Empty()) return 0;
  if (wl_display_prepare_read(display) != 0) {
    // Events already read (during a round trip, say) are handled before any sleep.
    if (wl_display_dispatch_pending(display) < 0) connection_->Lost();
    return 0;
  }
  reading_ = true;
  Flush();
  return -1;
}

bool WaylandDriver::Check(std::span<const pollfd> polled) {
  if (reading_ && polled.front().revents != 0) {
    reading_ = false;
    // Readable or hung up: a compositor that went away fails the read.
    if (wl_display_read_events(connection_->Display()) < 0) connection_->Lost();
    return true;
  }
  CancelRead();
  return !queue_.Empty();
}

void WaylandDriver::Run(toolkit::DriverEvents& events) {
  if (wl_display_dispatch_pending(connection_->Display()) < 0) connection_->Lost();
  queue_.Deliver(events);
  // A surface the compositor closed is not mapped until the window is shown again.
  accessible_.Showing(window_ != nullptr && window_->Shown());
}

void WaylandDriver::CancelRead() {
  if (!reading_) return;
  reading_ = false;
  wl_display_cancel_read(connection_->Display());
}

void WaylandDriver::Flush() {
  wl_display* display = connection_->Display();
  while (wl_display_flush(display) < 0) {
    if (errno != EAGAIN) {
      CancelRead();
      connection_->Lost();
    }
    // A full socket gives EAGAIN; this waits without a limit until it can be written. An
    // interrupted poll just leads to another flush.
    pollfd fd{wl_display_get_fd(display), POLLOUT, 0};
    poll(&fd, 1, -1);
  }
}

bool WaylandDriver::ApplyScreenChanges(toolkit::DriverEvents& events) {
  const std::optional<ChosenOutput> chosen = ReadScreen();
  if (!chosen) return false;
  const bool changed = chosen->output != screen_.output || chosen->width != screen_.width ||
                       chosen->scale != screen_.scale;
  screen_ = *chosen;
  if (window_ != nullptr && window_->Shown() && !window_->StandsOn(screen_.output)) {
    window_->DestroySurface();
    events.Closed();
  }
  return changed;
}

std::optional<ChosenOutput> WaylandDriver::ReadScreen() const {
  // The old pointer is only looked up, not followed, as its output may be gone.
  wl_output* own = connection_->Find(screen_.output) != nullptr ? screen_.output : nullptr;
  try {
    return ProbeOutput(*connection_, own);
  } catch (const toolkit::ToolkitError&) {
    // Its output refuses the strip now (it is going away): the compositor may offer another.
  }
  // With no output of its own the first probe already left the choice open, so a second would only
  // repeat it.
  if (own == nullptr) return std::nullopt;
  try {
    return ProbeOutput(*connection_, nullptr);
  } catch (const toolkit::ToolkitError&) {
    return std::nullopt;
  }
}

}  // namespace wayland
