#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace winetest {

// What a shell link (.lnk) file points at and shows, as the shell reads it back.
struct ShellLink {
  std::string target;  // the local path of the linked file
  std::string workingDirectory;
  std::string iconLocation;  // the file the icon comes from
  int iconIndex = 0;
};

// The link in `file`; nothing when it is missing or not a shell link. Texts are given in ASCII,
// any other character as "?".
std::optional<ShellLink> ReadShellLink(const std::filesystem::path& file);

}  // namespace winetest
