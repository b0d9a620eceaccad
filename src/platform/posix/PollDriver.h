#pragma once

#include <optional>

#include "toolkit/Driver.h"

namespace toolkit {

// A driver whose platform talks over one file descriptor, as X11's and Wayland's do: the POSIX
// event loop sleeps in poll() on it beside its own wake sources.
class PollDriver : public Driver {
 public:
  // The connection's descriptor.
  virtual int Fd() const = 0;
  // Sends what was asked of the platform; false when events are already in hand, or arrived
  // while it wrote, which poll() would never be woken for.
  virtual bool Prepare() = 0;
  // The descriptor was readable or hung up: takes in what arrived, for Dispatch.
  virtual void ReadInput() = 0;

  // Whether the first pointer motion anywhere is an event now: WakeOnMotion(true) was asked and
  // no motion has come since.
  virtual bool WakesOnMotion() const = 0;
  // Where the latest ReadPointer found the pointer; none when it could not tell.
  virtual std::optional<POINT> LastPointer() const = 0;
  // Puts in force the screen the platform reported last, telling `events` of each window that
  // now stands elsewhere relative to it; whether the screen differs from the one before.
  virtual bool ApplyScreenChanges(DriverEvents& events) = 0;

  // Prepares, sleeps in poll() on the descriptor alone and takes in what arrived. Raises
  // ToolkitFailure when poll() fails.
  void Wait(std::optional<Deadline> until) override;
};

}  // namespace toolkit
