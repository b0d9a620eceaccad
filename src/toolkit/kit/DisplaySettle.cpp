#include "toolkit/kit/DisplaySettle.h"

#include <algorithm>
#include <chrono>

namespace toolkit {

void DisplaySettleDeadline::Notice(Deadline now) {
  due_ = now + std::chrono::milliseconds(DisplaySettleMs);
}

bool DisplaySettleDeadline::Settled(Deadline now) {
  if (!due_ || *due_ > now) return false;
  due_.reset();
  return true;
}

std::optional<Deadline> DisplaySettleDeadline::Earliest(std::optional<Deadline> deadline) const {
  if (!due_) return deadline;
  if (!deadline) return due_;
  return std::min(*deadline, *due_);
}

}  // namespace toolkit
