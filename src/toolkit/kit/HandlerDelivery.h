#pragma once

#include <exception>
#include <functional>
#include <string_view>

#include "toolkit/AppInfo.h"
#include "toolkit/kit/EventDelivery.h"

namespace toolkit {

// Runs the program's event handlers. The first one that leaves an error ends the event loop
// with status 1, and no handler runs after it.
class HandlerDelivery : public EventDelivery {
 public:
  explicit HandlerDelivery(const AppInfo& app) : app_(app) {}
  virtual ~HandlerDelivery() = default;

  // Runs `handler` as the event `object`_`event`; false when it (or an earlier one) failed.
  bool Deliver(std::string_view object, std::string_view event,
               const std::function<void()>& handler) override;
  // The toolkit's own work between handlers failed (a font that cannot be opened for a
  // repaint, say): reported like a handler's error, with the same end.
  void ToolkitFailed(const std::exception& error);
  bool Failed() const { return failed_; }

 private:
  const AppInfo& app_;
  bool failed_ = false;
};

}  // namespace toolkit
