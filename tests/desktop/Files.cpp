/*
 * Takes the file name off a path and reads files whole, which DesktopSession combines to name and
 * fetch program logs.
 */
#include "Files.h"

#include <fstream>
#include <sstream>

namespace desktop {

std::string BaseName(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace desktop
