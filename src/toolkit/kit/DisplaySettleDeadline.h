#pragma once

#include <optional>

#include "toolkit/kit/TimerGrid.h"

namespace toolkit {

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
