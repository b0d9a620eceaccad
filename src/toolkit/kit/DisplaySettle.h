#pragma once

#include <cstdint>

namespace toolkit {

// Display changes come in bursts: one xrandr command sends several notifications, and docking
// or a settings daemon makes several changes in a row. A backend delivers DisplayChanged once
// none has come for this long, with the last values.
inline constexpr std::int64_t DisplaySettleMs = 100;

}  // namespace toolkit
