// The portable zip: the program as built, a readme and the licence, as Windows text files, in
// one folder named after the package.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "PackageFiles.h"
#include "Process.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr const char* Folder = "peekstrip-2.6.0.4-win64";

long Count(const std::string& text, const std::string& what) {
  long count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
    ++count;
  return count;
}

// A folder of its own for the test, removed with everything in it when the test ends.
struct ScratchFolder {
  ScratchFolder()
      : path(fs::temp_directory_path() / ("peekstrip-zip." + std::to_string(getpid()))) {
    fs::create_directories(path);
  }
  ~ScratchFolder() { fs::remove_all(path); }
  const fs::path path;
};

TEST(PortableZip, HoldsTheProgramAsBuiltItsReadmeAndItsLicence) {
  const ScratchFolder scratch;
  const fs::path& into = scratch.path;
  const winetest::Finished unpack = winetest::RunToEnd(
      {"cmake", "-E", "chdir", into.string(), "cmake", "-E", "tar", "xf", PEEKSTRIP_PORTABLE_ZIP},
      winetest::HostEnvironment(), 60s);
  ASSERT_EQ(unpack.status, 0) << "cannot unpack " << PEEKSTRIP_PORTABLE_ZIP;

  std::vector<std::string> entries;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(into))
    entries.push_back(fs::relative(entry.path(), into).generic_string());
  std::sort(entries.begin(), entries.end());
  const std::string folder = Folder;
  EXPECT_EQ(entries, (std::vector<std::string>{folder, folder + "/LICENSE.txt",
                                               folder + "/README.txt", folder + "/peekstrip.exe"}));

  EXPECT_TRUE(winetest::ProgramImage(into / folder / "peekstrip.exe") ==
              winetest::PackagedProgramImage())
      << "the zip's peekstrip.exe is not the one built: make the package again";
  const std::string readme = winetest::FileBytes(into / folder / "README.txt");
  const std::string licence = winetest::FileBytes(into / folder / "LICENSE.txt");
  EXPECT_EQ(readme.rfind("peekstrip 2.6.0.4\r\n", 0), 0u) << readme;
  EXPECT_NE(licence.find("Copyright 2026 The peekstrip developers\r\n"), std::string::npos);
  EXPECT_NE(licence.find("\r\nPermission is hereby granted, free of charge,"), std::string::npos)
      << licence;
  // Windows line ends only: every line feed follows a carriage return.
  for (const std::string* text : {&readme, &licence}) {
    EXPECT_GT(Count(*text, "\r\n"), 10);
    EXPECT_EQ(Count(*text, "\n"), Count(*text, "\r\n"));
  }
}

}  // namespace
