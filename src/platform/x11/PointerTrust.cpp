#include "platform/x11/PointerTrust.h"

namespace x11 {

bool PointerTrust::Believe(int x, int y, bool onWindow, toolkit::Deadline now) {
  if (!partial_) return true;
  const Point point{x, y};
  // A point the server has not reported before is one its pointer really moved to.
  if (last_ && !(point == *last_)) {
    movedAt_ = now;
    left_ = false;
  }
  last_ = point;
  if (!onWindow || left_ || !movedAt_) return false;
  return now - *movedAt_ < StillLimit;
}

std::optional<toolkit::Deadline> PointerTrust::DoubtedFrom() const {
  if (!partial_ || !movedAt_ || left_) return std::nullopt;
  return *movedAt_ + StillLimit;
}

void PointerTrust::Left(int x, int y) {
  if (!partial_) return;
  // Until the pointer shows up elsewhere, the point it left from is all the server knows.
  left_ = true;
  last_ = Point{x, y};
}

}  // namespace x11
