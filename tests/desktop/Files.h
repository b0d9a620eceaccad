#pragma once

#include <filesystem>
#include <string>

namespace desktop {

// The last part of a program's path, which names its output file: "peekstrip" for
// "build/peekstrip".
std::string BaseName(const std::string& path);
// The text of a file; empty when there is none.
std::string ReadFile(const std::filesystem::path& path);

}  // namespace desktop
