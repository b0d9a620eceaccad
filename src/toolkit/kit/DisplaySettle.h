#pragma once

#include <cstdint>
#include <optional>

#include "toolkit/Driver.h"

namespace toolkit {

// Display changes come in bursts: one xrandr command sends several notifications, and docking
// or a settings daemon makes several changes in a row. A backend delivers DisplayChanged once
// none has come for this long, with the last values.
inline constexpr std::int64_t DisplaySettleMs = 100;

// When a burst of display changes has settled: DisplaySettleMs after the last of them.
class DisplaySettleDeadline {
 public:
  // A change came at `now`: the settle time starts again.
  void Notice(Deadline now);
  // True once, at the first call after the settle time has passed.
  bool Settled(Deadline now);
  // The earlier of `deadline` and the end of the settle time, where either is set.
  std::optional<Deadline> Earliest(std::optional<Deadline> deadline) const;

 private:
  std::optional<Deadline> due_;
};

}  // namespace toolkit
