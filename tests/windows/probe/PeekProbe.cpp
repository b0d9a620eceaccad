// A test helper that runs beside the strip under the same Wine prefix and reports what only
// Win32 can tell: the system colours in force, and whether texts are on the strip's screen
// pixels, drawn as the strip's driver draws them at the size the strip draws its labels at on
// this screen.
//
//   peekprobe colours
//     one line per system colour the strip uses: "<index> <red> <green> <blue>"
//   peekprobe find <background RRGGBB>
//     reads lines "<left> <top> <right> <bottom> <UTF-8 text>" (client pixels of the strip)
//     from standard input and answers each with "found <left> <top> <right> <bottom>", the
//     pixels the text inks, where they lie wholly inside that rectangle, or "missing"
//   peekprobe boxes
//     reads lines of UTF-8 text and answers each with the characters of it that come out as a
//     font's missing glyph, as "boxes U+XXXX ...", or "none"
//
//   peekprobe uia
//     for each line on standard input, the strip's UI Automation tree as a client that stays
//     connected reads it: the window, then each of its children in order, as "<control
//     type>\t<automation id>\t<name>\t<1 if keyboard-focusable, else 0>\t<name of its
//     label>\t<1 if enabled, else 0>", then a line "! <what>" where the children walked back
//     from the last one differ, then an empty line
//
//   peekprobe hold <file> <milliseconds>
//     opens the file (a Windows path) as a running program's own file is held, shared for
//     reading alone, answers "held" and an empty line, and closes it that long after
//
//   peekprobe cover <left> <top> <right> <bottom> <RRGGBB> <milliseconds>
//     raises a topmost window of that colour over that part of the screen (screen pixels) and
//     closes it that long after it is shown
//
// Exit status 0, or 2 when there is no strip window to look at, no UI Automation serving it, the
// file cannot be held, or the cover cannot be shown.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Cover.h"
#include "Pixels.h"
#include "StripFont.h"
#include "TextInk.h"
#include "UiaTree.h"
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

int FindTexts(COLORREF background) {
  ::HWND strip = FindWindowW(nullptr, L"peekstrip");
  if (strip == nullptr) {
    std::fprintf(stderr, "peekprobe: no strip window\n");
    return 2;
  }
  const probe::Pixels shown = probe::CaptureWindow(strip);
  win32::GuiText text;
  const double pixelSize = probe::StripFontPixels(text);
  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream fields(line);
    RECT area;
    fields >> area.left >> area.top >> area.right >> area.bottom;
    fields.get();  // the one space before the text
    std::string wanted;
    std::getline(fields, wanted);
    const probe::Pixels ink =
        probe::TextInk(text, wanted, pixelSize, background, GetSysColor(ButtonTextColour));
    POINT at;
    if (probe::FindInside(shown, ink, area, &at)) {
      std::printf("found %ld %ld %ld %ld\n", at.x, at.y, at.x + ink.width, at.y + ink.height);
    } else {
      std::printf("missing\n");
    }
  }
  return 0;
}

// Every missing glyph of a font looks the same, and unlike any letter: a character drawn as one
// looks like another character of the text drawn alone, or like U+0378, which no script has.
int FindBoxes() {
  win32::GuiText text;
  const double pixelSize = probe::StripFontPixels(text);
  const auto picture = [&](const std::wstring& character) {
    return probe::TextInk(text, win32::ToUtf8(character), pixelSize, RGB(255, 255, 255),
                          RGB(0, 0, 0))
        .colours;
  };
  const std::vector<COLORREF> unassigned = picture(L"\u0378");
  std::string line;
  while (std::getline(std::cin, line)) {
    const std::wstring wide = win32::ToUtf16(line);
    std::vector<std::pair<wchar_t, std::vector<COLORREF>>> drawn;
    for (const wchar_t c : wide) {
      WORD type = 0;
      // Marks are drawn on the letter before them, and a space has no ink.
      GetStringTypeW(CT_CTYPE3, &c, 1, &type);
      if (c == L' ' || (type & C3_NONSPACING) != 0) continue;
      if (std::none_of(drawn.begin(), drawn.end(), [c](const auto& d) { return d.first == c; })) {
        drawn.emplace_back(c, picture(std::wstring(1, c)));
      }
    }
    std::string boxes;
    for (const auto& [c, pixels] : drawn) {
      const bool asAnother = std::any_of(drawn.begin(), drawn.end(), [&](const auto& other) {
        return other.first != c && other.second == pixels;
      });
      if (pixels == unassigned || asAnother) {
        char name[16];
        std::snprintf(name, sizeof name, " U+%04X", static_cast<unsigned>(c));
        boxes += name;
      }
    }
    std::printf("%s\n", boxes.empty() ? "none" : ("boxes" + boxes).c_str());
  }
  return 0;
}

int PrintTrees() {
  ::HWND strip = FindWindowW(nullptr, L"peekstrip");
  if (strip == nullptr) {
    std::fprintf(stderr, "peekprobe: no strip window\n");
    return 2;
  }
  if (!probe::PrintUiaTrees(strip)) {
    std::fprintf(stderr, "peekprobe: no UI Automation tree\n");
    return 2;
  }
  return 0;
}

int Hold(const char* file, DWORD milliseconds) {
  const std::wstring path = win32::ToUtf16(file);
  const HANDLE held = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (held == INVALID_HANDLE_VALUE) {
    std::fprintf(stderr, "peekprobe: cannot hold %s\n", file);
    return 2;
  }
  std::printf("held\n\n");
  std::fflush(stdout);
  Sleep(milliseconds);
  CloseHandle(held);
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
  if (command == "find" && argc == 3) return FindTexts(ColourOf(argv[2]));
  if (command == "boxes" && argc == 2) return FindBoxes();
  if (command == "uia" && argc == 2) return PrintTrees();
  if (command == "hold" && argc == 4) {
    return Hold(argv[2], static_cast<DWORD>(std::strtoul(argv[3], nullptr, 10)));
  }
  if (command == "cover" && argc == 8) {
    const RECT area{std::atol(argv[2]), std::atol(argv[3]), std::atol(argv[4]), std::atol(argv[5])};
    return probe::Cover(area, ColourOf(argv[6]), static_cast<UINT>(std::atol(argv[7]))) ? 0 : 2;
  }
  std::fprintf(stderr,
               "usage: peekprobe colours | find <RRGGBB> | boxes | uia | hold <file> <milliseconds>"
               " | cover <left> <top> <right> <bottom> <RRGGBB> <milliseconds>\n");
  return 2;
}
