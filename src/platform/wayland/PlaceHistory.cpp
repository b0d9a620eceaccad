/*
 * Keeps commits in the order they were made and moves the known place forward as their syncs are
 * answered.
 */
#include "platform/wayland/PlaceHistory.h"

#include <algorithm>

namespace wayland {

void PlaceHistory::Start(toolkit::POINT place) {
  known_ = place;
  pending_.clear();
}

void PlaceHistory::Committed(void* token, toolkit::POINT place) {
  pending_.push_back({token, place});
}

void PlaceHistory::Answered(void* token) {
  const auto answered = std::find_if(pending_.begin(), pending_.end(),
                                     [&](const Commit& commit) { return commit.token == token; });
  if (answered == pending_.end()) return;
  // With A, B and C pending, an answer for B makes B known and leaves only C waiting.
  known_ = answered->place;
  pending_.erase(pending_.begin(), answered + 1);
}

std::deque<void*> PlaceHistory::Forget() {
  std::deque<void*> tokens;
  for (const Commit& commit : pending_) tokens.push_back(commit.token);
  pending_.clear();
  return tokens;
}

}  // namespace wayland
