#pragma once

#include <X11/Xlib.h>

#include "platform/x11/X11Connection.h"

namespace x11 {

// XInput2 raw motion on the root window: word of every pointer motion, whatever window the
// pointer is over and during another client's grab. Selected only while the strip rests, as a
// fast mouse sends hundreds a second. Warps send none: the strip's own window hears of those.
class RawMotion {
 public:
  // Asks for XInput2 2.2; it serves from 2.1, as a client that announces 2.0 gets no raw events
  // while another client grabs the pointer.
  explicit RawMotion(const X11Connection& connection);

  bool Available() const { return available_; }
  bool Selected() const { return selected_; }
  void Select() { Choose(true); }
  void Deselect() { Choose(false); }
  // Whether the event is raw motion; one that arrives after Deselect still is.
  bool Is(const XEvent& event) const;

 private:
  void Choose(bool selected);

  const X11Connection& connection_;
  int opcode_ = 0;
  bool available_ = false;
  bool selected_ = false;
};

}  // namespace x11
