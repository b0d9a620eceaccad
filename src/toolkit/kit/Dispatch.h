#pragma once

#include <functional>
#include <string_view>

#include "toolkit/AppInfo.h"

namespace toolkit {

// Runs one event handler, named after its object and event ("ClockTimer", "Timer"). An error the
// handler leaves is reported as one line on stderr, "peekstrip: ClockTimer_Timer: overflow
// (detail)", and the result is false: the backend then ends the program with status 1.
bool Dispatch(const AppInfo& app, std::string_view object, std::string_view event,
              const std::function<void()>& handler);

}  // namespace toolkit
