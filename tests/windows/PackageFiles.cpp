/*
 * Gives the package tests comparable bytes of a Windows program. ProgramImage reads a file and
 * blanks two header fields, while PackagedProgramImage first runs the built exe through strip into
 * a temporary copy and takes the image of that. HostEnvironment supplies the environment strip
 * runs with.
 */
#include "PackageFiles.h"

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "Process.h"

extern char** environ;

namespace winetest {

std::vector<std::string> HostEnvironment() {
  std::vector<std::string> environment;
  for (char** variable = environ; *variable != nullptr; ++variable)
    environment.emplace_back(*variable);
  return environment;
}

std::string FileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string ProgramImage(const std::filesystem::path& program) {
  std::string image = FileBytes(program);
  // Little-endian, so the highest byte is shifted in first: 80 00 00 00 reads as 0x80.
  const auto read32 = [&image](std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(image[at + i]);
    return value;
  };
  if (image.size() < 0x40) return image;
  // The PE header: its signature, the file header (time stamp at 4 of its 20 bytes), then the
  // optional header (checksum at 64).
  const std::size_t pe = read32(0x3C);
  // The signature and file header take 4 + 20 bytes, and 68 reaches the checksum's end (64 + 4).
  // The explicit length keeps the NULs in the compared string.
  if (pe + 24 + 68 > image.size() || image.compare(pe, 4, std::string("PE\0\0", 4)) != 0)
    return image;
  image.replace(pe + 8, 4, 4, '\0');
  image.replace(pe + 24 + 64, 4, 4, '\0');
  return image;
}

std::string PackagedProgramImage() {
  const std::filesystem::path stripped =
      std::filesystem::temp_directory_path() /
      ("peekstrip-stripped." + std::to_string(getpid()) + ".exe");
  const Finished strip = RunToEnd({PEEKSTRIP_MINGW_STRIP, "-o", stripped.string(), PEEKSTRIP_EXE},
                                  HostEnvironment(), std::chrono::seconds(60));
  std::string image = ProgramImage(stripped);
  // Removed before the check, so a failed strip leaves no file behind.
  std::filesystem::remove(stripped);
  if (strip.status != 0 || image.empty()) throw std::runtime_error("strip failed");
  return image;
}

}  // namespace winetest
