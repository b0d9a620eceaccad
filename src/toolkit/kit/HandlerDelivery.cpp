/*
 * Latches the first failure, whether of a handler or of the toolkit's own work, in one flag, so
 * later deliveries return false without running their handler.
 */
#include "toolkit/kit/HandlerDelivery.h"

#include <cstdio>

#include "toolkit/kit/Dispatch.h"

namespace toolkit {

bool HandlerDelivery::Deliver(std::string_view object, std::string_view event,
                              const std::function<void()>& handler) {
  if (failed_) return false;
  if (!Dispatch(app_, object, event, handler)) failed_ = true;
  return !failed_;
}

void HandlerDelivery::ToolkitFailed(const std::exception& error) {
  std::fprintf(stderr, "%s: %s\n", app_.exeName, error.what());
  failed_ = true;
}

}  // namespace toolkit
