/*
 * Runs event handlers behind a latch: the first std::exception to leave one is printed on stderr
 * and sets failed_, after which Deliver turns away every handler and returns false.
 */
#include "toolkit/kit/HandlerDelivery.h"

#include <cstdio>
#include <string>

#include "toolkit/kit/Error.h"

namespace toolkit {
namespace {

void Report(const AppInfo& app, std::string_view object, std::string_view event, const char* kind,
            const char* detail) {
  // The views need not end in a zero byte, so each is printed with its size as the precision.
  std::fprintf(stderr, "%s: %.*s_%.*s: %s (%s)\n", app.exeName, static_cast<int>(object.size()),
               object.data(), static_cast<int>(event.size()), event.data(), kind, detail);
  std::fflush(stderr);
}

}  // namespace

bool HandlerDelivery::Deliver(std::string_view object, std::string_view event,
                              const std::function<void()>& handler) {
  if (failed_) return false;
  // Told before the handler runs, so changes the handler traces follow its own entry, and an event
  // with no handler is traced too.
  if (watcher_) watcher_(std::string(object) + "_" + std::string(event));
  if (!handler) return true;
  try {
    handler();
    return true;
  } catch (const ToolkitError& error) {
    Report(app_, object, event, ErrorKindName(error.Kind()), error.what());
  } catch (const std::exception& error) {
    Report(app_, object, event, "internal error", error.what());
  }
  failed_ = true;
  return false;
}

void HandlerDelivery::ToolkitFailed(const std::exception& error) {
  std::fprintf(stderr, "%s: %s\n", app_.exeName, error.what());
  failed_ = true;
}

}  // namespace toolkit
