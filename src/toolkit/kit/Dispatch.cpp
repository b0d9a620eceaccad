/*
 * Runs a handler inside a catch for the toolkit's errors and standard exceptions, turning either
 * into one line on stderr and a false result. An exception of any other type passes on to the
 * caller.
 */
#include "toolkit/kit/Dispatch.h"

#include <cstdio>
#include <exception>
#include <string>

#include "toolkit/kit/Error.h"

namespace toolkit {
namespace {

void Report(const AppInfo& app, std::string_view object, std::string_view event, const char* kind,
            const char* detail) {
  // A string_view need not end in a null, so its length is given as the precision.
  std::fprintf(stderr, "%s: %.*s_%.*s: %s (%s)\n", app.exeName, static_cast<int>(object.size()),
               object.data(), static_cast<int>(event.size()), event.data(), kind, detail);
  std::fflush(stderr);
}

}  // namespace

bool Dispatch(const AppInfo& app, std::string_view object, std::string_view event,
              const std::function<void()>& handler) {
  // An event without a handler counts as handled.
  if (!handler) return true;
  try {
    handler();
    return true;
  } catch (const ToolkitError& error) {
    Report(app, object, event, ErrorKindName(error.Kind()), error.what());
  } catch (const std::exception& error) {
    Report(app, object, event, "internal error", error.what());
  }
  return false;
}

}  // namespace toolkit
