#pragma once

#include <chrono>
#include <optional>
#include <thread>

namespace desktop {

using Seconds = std::chrono::duration<double>;

// Polls `condition` every few milliseconds until it holds or `timeout` has passed; gives the
// time it took, or nothing when it never held.
template <class Condition>
std::optional<Seconds> WaitUntil(Condition condition, Seconds timeout) {
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    if (condition()) return std::chrono::steady_clock::now() - start;
    if (std::chrono::steady_clock::now() - start >= timeout) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
  }
}

// Whether `condition` holds at every poll for the whole of `period`.
template <class Condition>
bool HoldsFor(Condition condition, Seconds period) {
  return !WaitUntil([&] { return !condition(); }, period);
}

}  // namespace desktop
