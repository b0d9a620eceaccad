#pragma once

#include <chrono>
#include <optional>

#include "toolkit/Driver.h"

namespace x11 {

// Whether a pointer position the server reports can be believed. A plain X server always knows
// the pointer. Xwayland knows it only while it is over one of its own windows: once the pointer
// leaves for a native window or the bare desktop, Xwayland goes on reporting the last point it
// saw, inside the strip as often as not. Some compositors then say the pointer is on no X window
// or send a leave event; others say nothing, so on Xwayland a point that no motion has
// confirmed for a while is not believed either. A read that is not believed is a failed read.
class PointerTrust {
 public:
  // How long Xwayland's report of a pointer that has not moved is believed.
  static constexpr std::chrono::milliseconds StillLimit{3000};

  // `partialServer`: the server knows the pointer only over its own windows (Xwayland).
  explicit PointerTrust(bool partialServer) : partial_(partialServer) {}

  // Whether every point the server reports is where its pointer really is (not Xwayland).
  bool ServerAlwaysKnows() const { return !partial_; }

  // Takes in a read of the pointer at root position (x, y), `onWindow` when the server named a
  // window under it; true when the read may be used.
  bool Believe(int x, int y, bool onWindow, toolkit::Deadline now);
  // The server says the pointer left one of the program's windows at root position (x, y).
  void Left(int x, int y);
  // While a still point is believed on Xwayland, the moment it stops being: a resting program
  // must read the pointer again by then.
  std::optional<toolkit::Deadline> DoubtedFrom() const;

 private:
  struct Point {
    int x;
    int y;
    friend bool operator==(const Point&, const Point&) = default;
  };

  bool partial_;
  // The point the server last reported. The first report confirms nothing: it may be a point
  // from before the program started.
  std::optional<Point> last_;
  std::optional<toolkit::Deadline> movedAt_;  // when a report last differed from the one before
  bool left_ = false;                         // since the last move, the pointer left the program
};

}  // namespace x11
