#pragma once

#include <optional>
#include <string>

namespace posix {

// What the event loop makes of poll()'s result and errno: nothing, when it woke or timed out
// or a signal interrupted it (the loop simply goes round again); otherwise the message the
// program ends with, since a failure that repeats would spin the loop.
std::optional<std::string> PollFailure(int result, int error);

}  // namespace posix
