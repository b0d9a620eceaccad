#include "toolkit/kit/TimerInterval.h"

#include "toolkit/kit/Error.h"

namespace toolkit {

std::int32_t CheckedTimerInterval(std::int32_t milliseconds) {
  if (milliseconds < 0) throw ToolkitError(ErrorKind::ToolkitFailure, "negative timer interval");
  return milliseconds;
}

}  // namespace toolkit
