#pragma once

#include <exception>
#include <functional>
#include <string_view>
#include <utility>

#include "toolkit/AppInfo.h"

namespace toolkit {

// Runs the program's event handlers, each named after its object and event ("ClockTimer",
// "Timer"). An error a handler leaves is reported as one line on stderr, "peekstrip:
// ClockTimer_Timer: overflow (detail)", and ends the event loop with status 1: no handler runs
// after it.
class HandlerDelivery {
 public:
  explicit HandlerDelivery(const AppInfo& app) : app_(app) {}
  HandlerDelivery(const HandlerDelivery&) = delete;
  HandlerDelivery& operator=(const HandlerDelivery&) = delete;

  // Runs `handler` as the event `object`_`event`; false when it (or an earlier one) failed.
  bool Deliver(std::string_view object, std::string_view event,
               const std::function<void()>& handler);
  // A change of state whose order among the events matters ("ClockTimer.Enabled=false",
  // "MainForm.Unload").
  void Trace(std::string_view entry) const {
    if (watcher_) watcher_(entry);
  }
  // From now on `watcher` is told, in order, of each handler run ("ClockTimer_Timer") and each
  // traced change: for a caller that keeps a trace; the platforms keep none.
  void Watch(std::function<void(std::string_view)> watcher) { watcher_ = std::move(watcher); }
  // The toolkit's own work between handlers failed (a font that cannot be opened for a
  // repaint, say): reported like a handler's error, with the same end.
  void ToolkitFailed(const std::exception& error);
  bool Failed() const { return failed_; }

 private:
  const AppInfo& app_;
  bool failed_ = false;
  std::function<void(std::string_view)> watcher_;
};

}  // namespace toolkit
