#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "Process.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;

// peekstrip.exe's resources as the resource compiler writes them back out.
std::string DecompiledResources() {
  std::vector<std::string> environment;
  for (char** variable = environ; *variable != nullptr; ++variable)
    environment.emplace_back(*variable);
  const winetest::Finished windres =
      winetest::RunToEnd({PEEKSTRIP_WINDRES, "-O", "rc", "-i", PEEKSTRIP_EXE}, environment, 60s);
  EXPECT_EQ(windres.status, 0);
  return windres.output;
}

TEST(ProgramResources, VersionIsTheProjectVersionInNumbersAndInText) {
  const std::string rc = DecompiledResources();
  EXPECT_NE(rc.find(" FILEVERSION 2, 6, 0, 4\n"), std::string::npos) << rc;
  EXPECT_NE(rc.find(" PRODUCTVERSION 2, 6, 0, 4\n"), std::string::npos);
  // The minor with two digits, the revision with four.
  EXPECT_NE(rc.find("VALUE \"FileVersion\", \"2.06.0004\"\n"), std::string::npos);
  EXPECT_NE(rc.find("VALUE \"ProductVersion\", \"2.06.0004\"\n"), std::string::npos);
}

struct IconImage {
  int width;
  int height;
  int colours;
  int bitsPerPixel;
  friend bool operator==(const IconImage&, const IconImage&) = default;
};

void PrintTo(const IconImage& image, std::ostream* out) {
  *out << image.width << "x" << image.height << " " << image.colours << " colours "
       << image.bitsPerPixel << " bpp";
}

TEST(ProgramResources, IconGroupOneHoldsTheThreeImages) {
  const std::string rc = DecompiledResources();
  const std::size_t group = rc.find("\n1 14 /* RT_GROUP_ICON */\n");
  ASSERT_NE(group, std::string::npos) << rc;
  const std::string entries = rc.substr(group, rc.find("\nEND", group) - group);
  // Each entry: "width height colours pad" as octal escapes, then planes and bits per pixel.
  std::vector<IconImage> images;
  std::istringstream lines(entries);
  std::string line;
  while (std::getline(lines, line)) {
    IconImage image{};
    unsigned width, height, colours, pad;
    int planes;
    if (std::sscanf(line.c_str(), " \"\\%o\\%o\\%o\\%o\", %d, %d,", &width, &height, &colours, &pad,
                    &planes, &image.bitsPerPixel) == 6) {
      image.width = static_cast<int>(width);
      image.height = static_cast<int>(height);
      image.colours = static_cast<int>(colours);
      EXPECT_EQ(planes, 1);
      images.push_back(image);
    }
  }
  EXPECT_EQ(images, (std::vector<IconImage>{{32, 32, 2, 1}, {32, 32, 16, 4}, {16, 16, 16, 4}}))
      << entries;
}

}  // namespace
