#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "ChildProcess.h"

namespace desktop {

// The sans-serif families the text tests are read in: the one a system with only the base fonts
// has, and the one the Noto fonts make preferred once they are installed.
inline constexpr const char* DejaVuSans = "DejaVu Sans";
inline constexpr const char* NotoSans = "Noto Sans";
// A family's first word, to name a test by: "DejaVu", "Noto".
inline std::string FontName(const std::string& family) {
  return family.substr(0, family.find(' '));
}

// Writes a font configuration that takes the system's font directories and their caches and
// makes `family` the first sans-serif (and DejaVu Sans Mono the monospace, for a terminal), and
// nothing of the machine's own preferences, so a client given it draws in the same font on every
// machine that has the family.
void WriteFontConfig(const std::filesystem::path& path, const std::string& family);
// Why a configuration written for `family` would not draw in it (the family is not installed),
// or nothing when it would.
std::optional<std::string> FontMissing(const std::string& family);

// What every program a test starts on its desktop needs besides the desktop's own sockets: the
// font configuration at `fontConfig`, a UTF-8 character type (a terminal refuses to start
// without one, and an empty environment has the POSIX locale), and the sanitizer's
// suppressions.
ChildProcess::Environment ClientEnvironment(const std::filesystem::path& fontConfig);

}  // namespace desktop
