#include "platform/headless/HeadlessDriver.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

#include "toolkit/kit/Error.h"

namespace headless {
namespace {

// The font-free face: a character is a box `GlyphShare` of the size wide, spaces are blank,
// and the line reaches `AscentShare` above the baseline and `DescentShare` below it.
constexpr double GlyphShare = 0.5;
constexpr double TwipsPerInch = 1440;
constexpr double AscentShare = 0.75;
constexpr double DescentShare = 0.25;

// Text metrics stay within the 16-bit coordinates a real font reports them in, however large a
// font a scaled control asks for.
int FontPixels(double pixels) {
  if (!(pixels > 0)) return 0;
  return static_cast<int>(std::lround(std::clamp(pixels, 0.0, 32767.0)));
}

int GlyphWidth(double pixelSize) {
  return std::max(1, FontPixels(pixelSize * GlyphShare));
}

// UTF-8 continuation bytes start no character.
bool StartsCharacter(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

template <class Record>
void Keep(std::deque<Record>& records, Record record) {
  // A simulated day would otherwise keep millions of records nobody reads.
  if (records.size() == HeadlessDriver::RecordLength) records.pop_front();
  records.push_back(record);
}

}  // namespace

void HeadlessDriver::SetScreen(const ScreenSetup& screen) {
  screen_ = screen;
  QueueWake();
}

void HeadlessDriver::ChangeScreen(const ScreenSetup& screen) {
  changedScreen_ = screen;
  queued_.Push([](toolkit::DriverEvents& events) {
    events.EventArrived();
    events.ScreenChanged();
  });
}

bool HeadlessDriver::ApplyScreenChanges(toolkit::DriverEvents& events) {
  for (const toolkit::WindowId window : std::exchange(takenAway_, {})) events.Closed(window);
  if (!changedScreen_) return false;
  const ScreenSetup before = screen_;
  screen_ = *changedScreen_;
  changedScreen_.reset();
  // Changes that came back to where they started change nothing.
  if (screen_ == before) return false;
  const int dx = before.originX - screen_.originX;
  const int dy = before.originY - screen_.originY;
  for (auto& [window, state] : windows_) {
    state.place.x += dx;
    state.place.y += dy;
    events.Moved(window, state.place.x, state.place.y);
  }
  return true;
}

void HeadlessDriver::SetPointer(std::int32_t x, std::int32_t y) {
  if (pointer_.x == x && pointer_.y == y) return;
  pointer_ = {x, y};
  if (!pointerReadFails_) QueueWake();
}

void HeadlessDriver::SetPointerReadFails(bool fails) {
  pointerReadFails_ = fails;
  QueueWake();
}

void HeadlessDriver::QueueWake() {
  queued_.Push([](toolkit::DriverEvents& events) { events.EventArrived(); });
}

void HeadlessDriver::QueueClick(toolkit::WindowId window, int x, int y) {
  queued_.Push([=](toolkit::DriverEvents& events) {
    events.EventArrived();
    events.Pressed(window, x, y);
  });
  queued_.Push([=](toolkit::DriverEvents& events) {
    events.EventArrived();
    events.Released(window, x, y);
  });
}

void HeadlessDriver::QueueInvoke(toolkit::WindowId window, std::size_t item) {
  queued_.Push([=](toolkit::DriverEvents& events) {
    events.EventArrived();
    events.Invoked(window, item);
  });
}

void HeadlessDriver::TakeAway(toolkit::WindowId window) {
  Find(window).visible = false;
  takenAway_.push_back(window);
  queued_.Push([](toolkit::DriverEvents& events) {
    events.EventArrived();
    events.ScreenChanged();
  });
}

bool HeadlessDriver::Visible(toolkit::WindowId window) const {
  const auto found = windows_.find(window);
  return found != windows_.end() && found->second.visible;
}

int HeadlessDriver::Raises(toolkit::WindowId window) const {
  const auto found = windows_.find(window);
  return found == windows_.end() ? 0 : found->second.raises;
}

const toolkit::FormImage& HeadlessDriver::OnScreen(toolkit::WindowId window) const {
  const auto found = windows_.find(window);
  if (found == windows_.end()) {
    throw toolkit::ToolkitError(toolkit::ErrorKind::ToolkitFailure, "no such window");
  }
  return found->second.onScreen;
}

toolkit::ScreenMetrics HeadlessDriver::Screen() const {
  ++screenReads_;
  // The scripted twips per pixel come back exactly from these: 1440 / (1440 / t) is t.
  return {screen_.widthPixels, screen_.heightPixels, TwipsPerInch / screen_.twipsPerPixelX,
          TwipsPerInch / screen_.twipsPerPixelY, screen_.scalePer120};
}

toolkit::TextMetrics HeadlessDriver::MeasureText(std::string_view text, double pixelSize) {
  int characters = 0;
  for (const char byte : text) characters += StartsCharacter(byte) ? 1 : 0;
  const long advance = static_cast<long>(characters) * GlyphWidth(pixelSize);
  return {static_cast<int>(std::min(advance, 32767L)), FontPixels(pixelSize * AscentShare),
          FontPixels(pixelSize * DescentShare)};
}

void HeadlessDriver::PaintText(toolkit::FormImage& image, const toolkit::PixelRect& clip, int x,
                               int baseline, std::string_view text, double pixelSize,
                               toolkit::Rgb colour) {
  const int width = GlyphWidth(pixelSize);
  const int height = FontPixels(pixelSize * AscentShare);
  int pen = x;
  for (const char byte : text) {
    if (!StartsCharacter(byte)) continue;
    // One blank column keeps the boxes of a word apart.
    if (byte != ' ') {
      image.Fill(Intersect({pen, baseline - height, std::max(1, width - 1), height}, clip), colour);
    }
    pen += width;
  }
}

toolkit::WindowId HeadlessDriver::NewWindow(const toolkit::WindowSpec& wanted) {
  const toolkit::WindowId window = nextWindow_++;
  windows_[window].place = wanted.place;
  Keep(placements_, {window, wanted.place, nowMs_});
  return window;
}

HeadlessDriver::Window& HeadlessDriver::Find(toolkit::WindowId window) {
  const auto found = windows_.find(window);
  if (found == windows_.end()) {
    throw toolkit::ToolkitError(toolkit::ErrorKind::ToolkitFailure, "no such window");
  }
  return found->second;
}

void HeadlessDriver::Place(toolkit::WindowId window, const toolkit::PixelRect& place) {
  Find(window).place = place;
  Keep(placements_, {window, place, nowMs_});
}

void HeadlessDriver::Show(toolkit::WindowId window) {
  Find(window).visible = true;
}

void HeadlessDriver::Raise(toolkit::WindowId window) {
  ++Find(window).raises;
}

void HeadlessDriver::Present(toolkit::WindowId window, const toolkit::FormImage& image,
                             const toolkit::PixelRect& area) {
  toolkit::FormImage& onScreen = Find(window).onScreen;
  if (onScreen.Width() != image.Width() || onScreen.Height() != image.Height()) {
    onScreen.Resize(image.Width(), image.Height());
  }
  onScreen.CopyFrom(image, area);
  Keep(presentations_, {window, area, nowMs_});
}

toolkit::Deadline HeadlessDriver::Now() const {
  return toolkit::Deadline(std::chrono::milliseconds(nowMs_));
}

void HeadlessDriver::Dispatch(toolkit::DriverEvents& events) {
  queued_.Deliver(events);
}

void HeadlessDriver::Wait(std::optional<toolkit::Deadline> until, toolkit::DriverEvents&) {
  // Something scripted is in hand: the loop dispatches it before time moves.
  if (!queued_.Empty()) return;
  if (!until) {
    throw toolkit::ToolkitError(toolkit::ErrorKind::ToolkitFailure,
                                "waiting for nothing: no timer runs and nothing is scripted");
  }
  MoveTimeTo(*until);
}

void HeadlessDriver::MoveTimeTo(toolkit::Deadline until) {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(until.time_since_epoch());
  nowMs_ = std::max(nowMs_, static_cast<std::int64_t>(ms.count()));
}

}  // namespace headless
