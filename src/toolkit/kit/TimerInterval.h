#pragma once

#include <cstdint>

namespace toolkit {

// The interval a platform's SetInterval takes: gives it back, or raises ToolkitFailure for a
// negative one, alike on every platform.
std::int32_t CheckedTimerInterval(std::int32_t milliseconds);

}  // namespace toolkit
