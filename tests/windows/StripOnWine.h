#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "WineSession.h"
#include "WineStripGeometry.h"
#include "XScreen.h"

namespace winetest {

constexpr int HiddenTop = -44;  // three pixel rows stay on screen

// The readouts, in client pixels.
constexpr Area VersionLabel{9, 5, 156, 21};
constexpr Area DateLabel{264, 4, 330, 15};
constexpr Area TimeLabel{264, 16, 330, 28};
constexpr Area XPosLabel{25, 20, 64, 33};
constexpr Area YPosLabel{25, 31, 64, 44};
constexpr std::uint32_t BackColour = 0xFFE0C0;  // red 255, green 224, blue 192

struct TextAt {
  Area area;
  std::string text;
};

// A local time in the form the strip writes it, with English month names.
struct Readings {
  std::string date;
  std::string time;
};
Readings ReadingsAt(std::time_t when);

// The times a strip started at `clock` ("2027-01-04 09:08:07", as libfaketime reads it) shows in
// its first `seconds` seconds, as "HH:MM:SS".
std::vector<std::string> TimesFrom(const std::string& clock, int seconds);

// The real peekstrip.exe under Wine on a private X server, looked at as a user would.
class StripOnWine : public testing::Test {
 protected:
  // A session of its own, the pointer at (x, y) before the strip starts, and the strip's
  // window once it stands fully shown.
  void Start(int x, int y, const std::vector<std::string>& environment = {},
             const std::vector<std::string>& launcher = {});
  // The same with the strip's clock starting at `clock` (local time, "2027-01-04 09:08:07"),
  // whatever the day the test runs on.
  void StartAt(const std::string& clock, int x, int y,
               const std::vector<std::string>& environment = {});

  XGeometry Geometry() { return screen_->GeometryOf(strip_); }

  // How long it took `condition` to hold, checked every 5 ms; nothing if not within `timeout`.
  static std::optional<std::chrono::milliseconds> Within(std::chrono::milliseconds timeout,
                                                         const std::function<bool()>& condition);
  // How long the strip took to stand with its top at `top`; nothing if not within `timeout`.
  std::optional<std::chrono::milliseconds> TopReaches(int top, std::chrono::milliseconds timeout);

  // How long until the time label shows the clock's time: the first tick has replaced the
  // layout's caption, which the window can still show when it first stands shown.
  std::optional<std::chrono::milliseconds> ShowsTheTime(std::chrono::milliseconds timeout);

  // For each text, where the probe finds it drawn over `background` inside its area of the
  // strip, if it does.
  std::vector<std::optional<Area>> Shows(const std::vector<TextAt>& texts,
                                         std::uint32_t background = BackColour);
  // For each text, the characters of it the strip's font draws as a missing glyph, as the probe
  // names them ("U+0045 U+0078"); empty where it draws them all.
  std::vector<std::string> Boxes(const std::vector<std::string>& texts);

  // The system colours in force on the session's prefix, by index, as 0xRRGGBB.
  std::map<int, std::uint32_t> SystemColours();

  // The screen's pixels where the fully shown strip stands.
  ScreenImage StripPixels();
  // The screen's pixels of `area` of the fully shown strip.
  ScreenImage PixelsOf(const Area& area);

  std::unique_ptr<WineSession> session_;
  std::unique_ptr<XScreen> screen_;
  Window strip_ = 0;
};

// Where a label's text must be: its ink inside the label's box (the probe looks nowhere else),
// against the side it is aligned to (a glyph's side bearing may leave pixels free there: one for
// most, two right of a "1" in Wine's interface font, which a time like 16:40:51 ends in); or
// nowhere. The rows are the font fit's, which centres the ink of all a label may show: only a
// label with one text has its own ink centred.
enum class Placement { Left, Right, Nowhere };

void ExpectPlaced(const std::optional<Area>& found, const TextAt& expected, Placement placement);

}  // namespace winetest
