// A test helper that runs beside the strip under the same Wine prefix and reports what only
// Win32 can tell: the system colours in force, and whether texts are on the strip's screen
// pixels, drawn as the GUI font draws them.
//
//   peekprobe colours
//     one line per system colour the strip uses: "<index> <red> <green> <blue>"
//   peekprobe find <font pixel height> <background RRGGBB>
//     reads lines "<left> <top> <right> <bottom> <UTF-8 text>" (client pixels of the strip)
//     from standard input and answers each with "found <left> <top> <right> <bottom>", the
//     pixels from the top of the text's line to its lowest ink, where they lie wholly inside
//     that rectangle, or "missing"
//
//   peekprobe cover <left> <top> <right> <bottom> <RRGGBB> <milliseconds>
//     raises a topmost window of that colour over that part of the screen (screen pixels) and
//     closes it that long after it is shown
//
// Exit status 0, or 2 when there is no strip window to look at or the cover cannot be shown.

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

#include "Cover.h"
#include "Pixels.h"
#include "TextInk.h"
#include "platform/win32/Utf16.h"
#include "platform/win32/Windows.h"

namespace {

// Button face, button shadow, button text, 3D highlight, 3D dark shadow and 3D light.
constexpr int StripColours[] = {15, 16, 18, 20, 21, 22};
constexpr int ButtonTextColour = 18;

int PrintColours() {
  for (const int index : StripColours) {
    const COLORREF colour = GetSysColor(index);
    std::printf("%d %u %u %u\n", index, GetRValue(colour), GetGValue(colour), GetBValue(colour));
  }
  return 0;
}

int FindTexts(int fontHeight, COLORREF background) {
  ::HWND strip = FindWindowW(nullptr, L"peekstrip");
  if (strip == nullptr) {
    std::fprintf(stderr, "peekprobe: no strip window\n");
    return 2;
  }
  const probe::Pixels shown = probe::CaptureWindow(strip);
  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream fields(line);
    RECT area;
    fields >> area.left >> area.top >> area.right >> area.bottom;
    fields.get();  // the one space before the text
    std::string text;
    std::getline(fields, text);
    const probe::Pixels ink =
        probe::TextInk(win32::ToUtf16(text), fontHeight, background, GetSysColor(ButtonTextColour));
    POINT at;
    if (probe::FindInside(shown, ink, area, &at)) {
      std::printf("found %ld %ld %ld %ld\n", at.x, at.y, at.x + ink.width, at.y + ink.height);
    } else {
      std::printf("missing\n");
    }
  }
  return 0;
}

COLORREF ColourOf(const char* rrggbb) {
  const unsigned long rgb = std::strtoul(rrggbb, nullptr, 16);
  return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "colours") return PrintColours();
  if (command == "find" && argc == 4) return FindTexts(std::atoi(argv[2]), ColourOf(argv[3]));
  if (command == "cover" && argc == 8) {
    const RECT area{std::atol(argv[2]), std::atol(argv[3]), std::atol(argv[4]), std::atol(argv[5])};
    return probe::Cover(area, ColourOf(argv[6]), static_cast<UINT>(std::atol(argv[7]))) ? 0 : 2;
  }
  std::fprintf(stderr,
               "usage: peekprobe colours | find <font height> <RRGGBB>"
               " | cover <left> <top> <right> <bottom> <RRGGBB> <milliseconds>\n");
  return 2;
}
