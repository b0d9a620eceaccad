#pragma once

#include <optional>

// Answers --help and --version, and turns away every other argument, before any display is
// opened, so they work where no display is set. Returns the exit status when the command line
// has been answered, or nothing when the strip should start.
std::optional<int> AnswerCommandLine(int argc, const char* const* argv);
