/*
 * Runs the strip in a session of its own and observes it from outside, through the X screen and
 * through a probe program run on the same prefix. Start has to come first, since it fills the
 * session, screen and window handle that the other methods use. Text goes to the probe as one line
 * per question and comes back as one line per answer, matched by position; pixels and geometry
 * come straight from the X server. The free functions work out the dates, times and label
 * positions to expect.
 */
#include "StripOnWine.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <sstream>
#include <thread>

namespace winetest {

using namespace std::chrono_literals;
using Milliseconds = std::chrono::milliseconds;

// The order matters: the screen needs the session's display name, and the pointer is placed before
// the strip runs, so the strip first sees it at (x, y). The last wait lets a test measure from a
// strip that stands at its shown position.
void StripOnWine::Start(int x, int y, const std::vector<std::string>& environment,
                        const std::vector<std::string>& launcher) {
  session_ = std::make_unique<WineSession>(environment);
  screen_ = std::make_unique<XScreen>(session_->Display());
  screen_->MovePointer(x, y);
  session_->StartStrip(launcher);
  const std::optional<Window> strip = screen_->FindStrip(60s);
  ASSERT_TRUE(strip) << "no strip window on " << session_->Display();
  strip_ = *strip;
  ASSERT_TRUE(TopReaches(Shown.y, 5s));
}

// The variables go through env in the launcher, so they reach the strip's command alone; probes
// run later keep the real clock. The "@" makes libfaketime start at that time and run on from
// there instead of standing still.
void StripOnWine::StartAt(const std::string& clock, int x, int y,
                          const std::vector<std::string>& environment) {
  // libfaketime preloaded as such, not through its wrapper: the wrapper names a semaphore by its
  // own process id and fails when one that an earlier, killed wrapper of the same id left is
  // there. The loop's timers keep the real monotonic clock.
  Start(x, y, environment,
        {"env", std::string("LD_PRELOAD=") + FAKETIME_LIBRARY, "FAKETIME=@" + clock,
         "FAKETIME_DONT_FAKE_MONOTONIC=1"});
}

// A condition is not interrupted once it runs, so a slow one, such as a probe, can end after the
// timeout and still count. With a zero timeout it is not checked at all.
std::optional<Milliseconds> StripOnWine::Within(Milliseconds timeout,
                                                const std::function<bool()>& condition) {
  const auto start = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() - start < timeout) {
    if (condition()) {
      return std::chrono::duration_cast<Milliseconds>(std::chrono::steady_clock::now() - start);
    }
    std::this_thread::sleep_for(5ms);
  }
  return std::nullopt;
}

std::optional<Milliseconds> StripOnWine::TopReaches(int top, Milliseconds timeout) {
  return Within(timeout, [&] { return Geometry().y == top; });
}

std::optional<Milliseconds> StripOnWine::ShowsTheTime(Milliseconds timeout) {
  return Within(timeout, [&] {
    // Any second from just before the probe starts to when it looks.
    const std::time_t now = std::time(nullptr);
    std::vector<TextAt> times;
    // Four candidates go into a single probe run, since a run for each would let the clock move on
    // between them.
    for (std::time_t when = now - 1; when <= now + 2; ++when) {
      times.push_back({TimeLabel, ReadingsAt(when).time});
    }
    const std::vector<std::optional<Area>> found = Shows(times);
    return std::any_of(found.begin(), found.end(), [](const auto& at) { return at.has_value(); });
  });
}

std::vector<std::optional<Area>> StripOnWine::Shows(const std::vector<TextAt>& texts,
                                                    std::uint32_t background) {
  std::ostringstream request;
  for (const TextAt& t : texts) {
    // The text comes last on its line because it may contain spaces, as "Ver. 2.6.4" does.
    request << t.area.left << ' ' << t.area.top << ' ' << t.area.right << ' ' << t.area.bottom
            << ' ' << t.text << '\n';
  }
  char colour[8];
  std::snprintf(colour, sizeof colour, "%06X", background);
  std::istringstream answers(session_->Probe({"find", colour}, request.str()));
  std::vector<std::optional<Area>> found;
  std::string answer;
  while (std::getline(answers, answer)) {
    Area at{};
    // Only a line with all four numbers counts as found; any other answer becomes an empty
    // optional.
    const bool shown = std::sscanf(answer.c_str(), "found %d %d %d %d", &at.left, &at.top,
                                   &at.right, &at.bottom) == 4;
    found.push_back(shown ? std::optional<Area>(at) : std::nullopt);
  }
  // A wrong number of answers fails the test, but the resize still gives callers one entry per
  // text, so they can index the result by the text's position.
  EXPECT_EQ(found.size(), texts.size());
  found.resize(texts.size());
  return found;
}

std::vector<std::string> StripOnWine::Boxes(const std::vector<std::string>& texts) {
  std::string request;
  for (const std::string& text : texts) request += text + "\n";
  std::istringstream answers(session_->Probe({"boxes"}, request));
  std::vector<std::string> boxes;
  std::string answer;
  while (std::getline(answers, answer)) {
    // Drops the six characters of "boxes ", so "boxes U+0045 U+0078" gives "U+0045 U+0078".
    boxes.push_back(answer.rfind("boxes ", 0) == 0 ? answer.substr(6) : "");
  }
  EXPECT_EQ(boxes.size(), texts.size());
  boxes.resize(texts.size());
  return boxes;
}

std::map<int, std::uint32_t> StripOnWine::SystemColours() {
  std::istringstream lines(session_->Probe({"colours"}));
  std::map<int, std::uint32_t> colours;
  int index, red, green, blue;
  // Reads four numbers at a time and stops at the first incomplete group. Red 255, green 224, blue
  // 192 pack into 0xFFE0C0.
  while (lines >> index >> red >> green >> blue) {
    colours[index] = static_cast<std::uint32_t>(red << 16 | green << 8 | blue);
  }
  return colours;
}

ScreenImage StripOnWine::StripPixels() {
  return screen_->Capture(Shown.x, Shown.y, Shown.width, Shown.height);
}

// Right and bottom are exclusive: VersionLabel {9, 5, 156, 21} gives an image 147 wide and 16
// high.
ScreenImage StripOnWine::PixelsOf(const Area& area) {
  return screen_->Capture(Shown.x + area.left, Shown.y + area.top, area.right - area.left,
                          area.bottom - area.top);
}

Readings ReadingsAt(std::time_t when) {
  static const char* const Months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::tm local{};
  localtime_r(&when, &local);
  char date[32];
  char time[16];
  // The month comes from the table because strftime's %b would follow the locale of the test
  // process.
  std::snprintf(date, sizeof date, "%02d %s %04d", local.tm_mday, Months[local.tm_mon],
                local.tm_year + 1900);
  std::strftime(time, sizeof time, "%H:%M:%S", &local);
  return {date, time};
}

std::vector<std::string> TimesFrom(const std::string& clock, int seconds) {
  int hours = 0, minutes = 0, first = 0;
  std::sscanf(clock.c_str(), "%*d-%*d-%*d %d:%d:%d", &hours, &minutes, &first);
  std::vector<std::string> times;
  for (int s = 0; s < seconds; ++s) {
    // Counts seconds since midnight: 09:08:07 is 32887, which splits back into 9, 8 and 7. The %
    // 24 below carries a run past midnight, so 23:59:59 is followed by 00:00:00.
    const int second = (hours * 60 + minutes) * 60 + first + s;
    char time[16];
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", second / 3600 % 24, second / 60 % 60,
                  second % 60);
    times.emplace_back(time);
  }
  return times;
}

void ExpectPlaced(const std::optional<Area>& found, const TextAt& expected, Placement placement) {
  SCOPED_TRACE("\"" + expected.text + "\"");
  if (placement == Placement::Nowhere) {
    EXPECT_FALSE(found);
    return;
  }
  ASSERT_TRUE(found);
  if (placement == Placement::Left) {
    EXPECT_LE(found->left - expected.area.left, 1);
  } else {
    // The text must not be empty, as its last character sets the tolerance: in TimeLabel, whose
    // right side is 330, a time ending in "1" may end at 328, any other at 329.
    EXPECT_LE(expected.area.right - found->right, expected.text.back() == '1' ? 2 : 1);
  }
}

}  // namespace winetest
