#pragma once

#include <optional>

#include "toolkit/Driver.h"

namespace toolkit {

// The pointer as the program reads it through the driver: the strip's GetCursorPos and the
// loop's check before a rest both read it here, so the loop can compare what the ticks found.
class PointerReader {
 public:
  explicit PointerReader(Driver& driver) : driver_(driver) {}

  // Where the pointer is; none when the driver cannot tell.
  std::optional<POINT> Read() { return last_ = driver_.ReadPointer(); }
  // What the latest Read found.
  const std::optional<POINT>& Last() const { return last_; }

 private:
  Driver& driver_;
  std::optional<POINT> last_;
};

}  // namespace toolkit
