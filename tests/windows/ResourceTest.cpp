/*
 * Checks the version, icon group and manifest inside the built exe. Each test has windres turn the
 * resources back into script text and searches that text, so the patterns depend on its exact
 * layout, spaces and line ends included. Captured output has its carriage returns dropped, which
 * lets the patterns use a plain line feed. The icon and manifest tests first cut out their own
 * block and parse it line by line.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "PackageFiles.h"
#include "Process.h"

namespace {

using namespace std::chrono_literals;

// peekstrip.exe's resources as the resource compiler writes them back out.
std::string DecompiledResources() {
  const winetest::Finished windres = winetest::RunToEnd(
      {PEEKSTRIP_WINDRES, "-O", "rc", "-i", PEEKSTRIP_EXE}, winetest::HostEnvironment(), 60s);
  // A failed run is reported but does not stop the test here; the searches go on over whatever
  // text came back.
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
  // The leading line feed pins the match to the start of a line, so a resource numbered 11 does
  // not match.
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
    // Only lines that fill all six fields count as entries; the block's other lines are skipped.
    // %o reads the octal escapes: "\040\040\020\000", 1, 4, gives 32x32, 16 colours, 4 bpp.
    if (std::sscanf(line.c_str(), " \"\\%o\\%o\\%o\\%o\", %d, %d,", &width, &height, &colours, &pad,
                    &planes, &image.bitsPerPixel) == 6) {
      image.width = static_cast<int>(width);
      image.height = static_cast<int>(height);
      image.colours = static_cast<int>(colours);
      EXPECT_EQ(planes, 1);
      images.push_back(image);
    }
  }
  // The order counts too, as vectors compare element by element.
  EXPECT_EQ(images, (std::vector<IconImage>{{32, 32, 2, 1}, {32, 32, 16, 4}, {16, 16, 16, 4}}))
      << entries;
}

// The text of resource 1 of type 24 (RT_MANIFEST), from the quoted lines windres writes it as:
// quotes doubled, line ends as \n.
std::string ManifestText(const std::string& rc) {
  const std::size_t header = rc.find("\n1 24 /* RT_MANIFEST */\nBEGIN\n");
  if (header == std::string::npos) return "";
  // The + 1 steps over the line feed the header pattern starts with, so the two reads below drop
  // the header line and BEGIN.
  std::istringstream lines(rc.substr(header + 1));
  std::string line, text;
  std::getline(lines, line);
  std::getline(lines, line);
  while (std::getline(lines, line) && line != "END") {
    const std::size_t open = line.find('"');
    const std::size_t close = line.rfind('"');
    // Without a pair of quotes the line holds no text.
    if (open == std::string::npos || close == open) continue;
    const std::string quoted = line.substr(open + 1, close - open - 1);
    for (std::size_t i = 0; i < quoted.size(); ++i) {
      // Both escapes are two characters long, so the extra ++i skips the second: ""a""\n becomes
      // "a" and a line feed. On the last character, compare sees just one and finds no escape.
      if (quoted.compare(i, 2, "\"\"") == 0) {
        text += '"';
        ++i;
      } else if (quoted.compare(i, 2, "\\n") == 0) {
        text += '\n';
        ++i;
      } else {
        text += quoted[i];
      }
    }
  }
  return text;
}

TEST(ProgramResources, ManifestOneDeclaresPerMonitorDpiWindows10AndTheInvokersRights) {
  const std::string manifest = ManifestText(DecompiledResources());
  ASSERT_FALSE(manifest.empty()) << "no manifest resource 1";
  struct Declaration {
    const char* what;
    const char* element;
  };
  // The identity text stops before its closing bracket, so whatever follows the version is left
  // open.
  const Declaration declarations[] = {
      {"identity with the project version",
       R"(<assemblyIdentity type="win32" name="peekstrip" version="2.6.0.4")"},
      {"runs with the rights of whoever starts it",
       R"(<requestedExecutionLevel level="asInvoker" uiAccess="false"/>)"},
      {"Windows 10 and 11", R"(<supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-4fd50a15a9a1}"/>)"},
      {"per-monitor v2, else per-monitor",
       R"(<dpiAwareness xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">)"
       "PerMonitorV2,PerMonitor</dpiAwareness>"},
      {"per-monitor on systems before the 2016 element",
       R"(<dpiAware xmlns="http://schemas.microsoft.com/SMI/2005/WindowsSettings">)"
       "true/pm</dpiAware>"},
  };
  for (const Declaration& d : declarations) {
    EXPECT_NE(manifest.find(d.element), std::string::npos) << d.what << "\n" << manifest;
  }
  // rfind from position 0 can match only at the very start, so nothing may come before the XML
  // declaration.
  EXPECT_EQ(manifest.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"", 0), 0u) << manifest;
}

}  // namespace
