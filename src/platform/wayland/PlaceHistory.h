#pragma once

#include <deque>

#include "toolkit/WindowManager.h"

namespace wayland {

// Where the compositor had a surface when it sent the events read so far. A pointer event is in
// the surface's coordinates as the compositor placed it when it sent the event, and it sends
// them before it has read the commits still on their way: a strip that moved while an enter was
// on its way to it would otherwise put the pointer off by the move, and a still pointer sends no
// other event to set it right. Each commit of a new place is followed by a sync; its answer
// says the compositor read it, so the events read after it are in that place.
class PlaceHistory {
 public:
  // A new surface, at `place` from its first commit on: it gets no events before the
  // compositor has read that.
  void Start(toolkit::POINT place);
  // A commit at `place`, whose sync is `token`.
  void Committed(void* token, toolkit::POINT place);
  // The sync `token` was answered: its place and every earlier one have been read.
  void Answered(void* token);
  toolkit::POINT Known() const { return known_; }
  // The surface is gone: the syncs still unanswered, oldest first, for the caller to destroy.
  std::deque<void*> Forget();

 private:
  struct Commit {
    void* token;
    toolkit::POINT place;
  };
  toolkit::POINT known_{0, 0};
  std::deque<Commit> pending_;
};

}  // namespace wayland
