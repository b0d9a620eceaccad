#pragma once

#include <cstdint>
#include <random>

#include "toolkit/WindowManager.h"

// An endless cursor path from a fixed random start around a strip that covers columns [left, right]
// and rows [0, bottom] when fully shown: long stays over its always-live top rows, long stays well
// away, and bursts of quick crossings of its bounds, each a segment of its own length.
class CursorPath {
 public:
  enum class Kind { Over, Away, Crossing };

  CursorPath(std::uint32_t randomStart, int left, int right, int bottom)
      : random_(randomStart), left_(left), right_(right), bottom_(bottom) {}

  // The position for the next tick.
  toolkit::POINT Next() {
    if (remaining_ == 0) StartSegment();
    --remaining_;
    ++segmentTicks_;
    switch (kind_) {
      case Kind::Over:
        // Rows 0 and 1 stay over the strip at every offset, hidden included.
        return {Between(left_, right_), Between(0, 1)};
      case Kind::Away:
        return {Between(0, 4 * right_), Between(bottom_ + 15, bottom_ + 700)};
      case Kind::Crossing:
        return {Between(left_ - 12, right_ + 12), Between(-bottom_ - 5, bottom_ + 5)};
    }
    return {0, 0};
  }

  Kind Segment() const { return kind_; }
  // Ticks of the current segment so far, and whether it ends with the tick just given out.
  std::int64_t SegmentTicks() const { return segmentTicks_; }
  bool SegmentEnds() const { return remaining_ == 0; }

 private:
  int Between(int low, int high) {
    return low + static_cast<int>(random_() % static_cast<std::uint32_t>(high - low + 1));
  }

  void StartSegment() {
    kind_ = static_cast<Kind>(random_() % 3);
    // Crossings last up to six seconds of 30 ms ticks; stays up to a minute, one in ten up to
    // ten minutes.
    if (kind_ == Kind::Crossing) {
      remaining_ = Between(1, 200);
    } else {
      remaining_ = Between(1, random_() % 10 == 0 ? 20000 : 2000);
    }
    segmentTicks_ = 0;
  }

  std::mt19937 random_;  // its output is the same on every standard library
  int left_, right_, bottom_;
  Kind kind_ = Kind::Over;
  std::int64_t remaining_ = 0;
  std::int64_t segmentTicks_ = 0;
};
