#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace winetest {

// This process's environment, "NAME=value", for the host tools a test runs.
std::vector<std::string> HostEnvironment();

// A file's bytes; empty when it cannot be read.
std::string FileBytes(const std::filesystem::path& file);

// A Windows program's bytes with the two header fields that strip writes anew, the time stamp
// and the checksum, set to zero; so programs stripped at different times compare equal.
std::string ProgramImage(const std::filesystem::path& program);

// The image of the peekstrip.exe built, stripped as the packages carry it.
std::string PackagedProgramImage();

}  // namespace winetest
