#pragma once

#include <cstdint>
#include <deque>
#include <optional>

#include "platform/headless/HeadlessText.h"
#include "toolkit/Driver.h"
#include "toolkit/kit/DriverEventQueue.h"
#include "toolkit/kit/FormImage.h"

namespace headless {

// The screen a test scripts: its size in pixels, its twips per pixel, and where its top-left
// corner lies on the desktop, which only a change of display makes felt.
struct ScreenSetup {
  int widthPixels = 1024;
  int heightPixels = 768;
  float twipsPerPixelX = 15;
  float twipsPerPixelY = 15;
  int originX = 0;
  int originY = 0;
  std::int32_t scalePer120 = 120;  // image pixels per window pixel, as on a scaled output
  friend bool operator==(const ScreenSetup&, const ScreenSetup&) = default;
};

// What the driver was asked to do to the window, at a virtual time.
struct Placement {
  toolkit::PixelRect place;
  std::int64_t atMs;
};
struct Presentation {
  toolkit::PixelRect area;
  std::int64_t atMs;
  toolkit::PixelRect seen;  // what the screen showed of the window then, as SeenArea gives it
};

// A driver with nothing behind it: a scripted screen and pointer, virtual time that moves only
// when the loop waits, and a window that is a record of what was asked of it. Its text is
// font-free: every character is a box of a fixed share of the font size, so pixels depend on no
// installed font.
class HeadlessDriver final : public toolkit::Driver, private toolkit::AccessibleDriver {
 public:
  explicit HeadlessDriver(const ScreenSetup& screen) : screen_(screen) {}

  // From now on text is measured and drawn by `text`, a platform's engine, instead of the
  // font-free face: the text tests run the program's own font fit over a real font. `text`
  // must outlive the driver.
  void DrawTextWith(toolkit::TextDriver& text) { text_ = &text; }

  // Scripting. Each change is an event for the next Dispatch, as the platform would send one.
  // The screen changes under the program, without telling it.
  void SetScreen(const ScreenSetup& screen);
  // The display changes as a monitor or resolution change does: the program is told, and the
  // screen takes over when the loop applies it; the windows stay where they were on the
  // desktop, which is elsewhere on a screen with another origin.
  void ChangeScreen(const ScreenSetup& screen);
  const ScreenSetup& Setup() const { return screen_; }
  // The pointer moves to (x, y); a move to where it is is no event. While reading it fails, the
  // move is kept for when reading works again.
  void SetPointer(std::int32_t x, std::int32_t y);
  // While set, reading the pointer fails.
  void SetPointerReadFails(bool fails);
  // From now on a pointer that has not moved for `milliseconds` is no longer believed, as on
  // Xwayland: reading it fails until it moves again (none: always believed).
  void SetPointerBelievedFor(std::optional<std::int64_t> milliseconds);
  // A press and release of the first mouse button at a point of the window.
  void QueueClick(int x, int y);
  // Assistive technology takes the action of the control at `id` in the form's layout.
  void QueueInvoke(std::size_t id);
  // What assistive technology would read of the window, as the toolkit offered it; null when
  // none is offered.
  toolkit::AccessibleTree* Accessible() const { return accessible_; }
  // Assistive technology is served the tree from now on, or no longer; the change arrives as
  // an event, as a platform's service starting or stopping does.
  void SetServesAccessible(bool serves);
  // The platform takes the window away, as a compositor closes a surface whose output went: it
  // shows nothing, and is told Closed when the toolkit next applies a settled screen change.
  void TakeAway();
  // Something arrived that concerns not the window.
  void QueueWake();
  // Whether a strip may rest: a timer whose handler says the coming ticks can only repeat the
  // last one then leaves them out until the first that can differ, or until a scripted change
  // (pointer, screen, clock, a click, QueueWake) ends the rest, as a platform's wake sources do.
  void SetWakeOnMotion(bool can) { canWakeOnMotion_ = can; }
  // Virtual time moves on to `until`, unless it is there already.
  void MoveTimeTo(toolkit::Deadline until);
  std::int64_t NowMs() const { return nowMs_; }

  // The records, the latest RecordLength of each.
  static constexpr std::size_t RecordLength = 4096;
  const std::deque<Placement>& Placements() const { return placements_; }
  const std::deque<Presentation>& Presentations() const { return presentations_; }
  // How many times the screen and the pointer were read.
  std::int64_t ScreenReads() const { return screenReads_; }
  std::int64_t PointerReads() const { return pointerReads_; }
  // Whether the window is there and shown, and how many times it was raised.
  bool Visible() const { return window_ && window_->visible; }
  int Raises() const { return window_ ? window_->raises : 0; }
  // What the window shows: the pixels presented to it, at the image's size.
  const toolkit::FormImage& OnScreen() const { return Made().onScreen; }
  // The part of OnScreen that the screen shows, in image pixels: the window's rows at or below
  // the screen's top edge.
  toolkit::PixelRect SeenArea() const;

  // The driver.
  toolkit::ScreenMetrics Screen() const override;
  toolkit::TextDriver& Text() override { return *text_; }
  void NewWindow(const toolkit::WindowSpec& wanted) override;
  void DeleteWindow() override { window_.reset(); }
  void Place(const toolkit::PixelRect& place) override;
  void Show() override { Made().visible = true; }
  void Raise() override { ++Made().raises; }
  void Present(const toolkit::FormImage& image, const toolkit::PixelRect& area) override;
  toolkit::AccessibleDriver& Accessibility() override { return *this; }
  void Offer(toolkit::AccessibleTree* tree) override { accessible_ = tree; }
  bool Serving() const override { return servesAccessible_; }
  std::optional<toolkit::POINT> ReadPointer() override;
  toolkit::Deadline Now() const override;
  void Dispatch(toolkit::DriverEvents& events) override;
  // Nothing arrives by itself: virtual time moves on to `until`. Raises ToolkitFailure for a
  // wait without end, which nothing would ever end.
  void Wait(std::optional<toolkit::Deadline> until, toolkit::DriverEvents& events) override;
  // Every move the test scripts is an event; asked for, the first motion is one too, as on a
  // platform, and is then no longer asked for.
  bool CanWakeOnMotion() const override { return canWakeOnMotion_; }
  void WakeOnMotion(bool on) override { wakesOnMotion_ = on; }
  bool WakesOnMotion() const override { return wakesOnMotion_; }
  std::optional<toolkit::Deadline> PointerDoubtedFrom() const override;
  // Tells Closed of the window taken away, and puts a changed screen in force.
  bool ApplyScreenChanges(toolkit::DriverEvents& events) override;

 private:
  struct Window {
    toolkit::PixelRect place;
    bool visible = false;
    int raises = 0;
    toolkit::FormImage onScreen{0, 0, {0, 0, 0}};
  };
  // The window, which the toolkit asks after only while it is there.
  Window& Made();
  const Window& Made() const;
  // When a still pointer stops being believed, where a limit is set.
  std::optional<std::int64_t> PointerDoubtedAtMs() const;

  ScreenSetup screen_;
  toolkit::POINT pointer_{0, 0};
  bool pointerReadFails_ = false;
  std::optional<std::int64_t> pointerBelievedForMs_;
  std::int64_t pointerMovedAtMs_ = 0;
  bool servesAccessible_ = false;
  std::int64_t nowMs_ = 0;
  std::optional<Window> window_;
  HeadlessText face_;
  toolkit::TextDriver* text_ = &face_;
  std::optional<ScreenSetup> changedScreen_;  // told, not yet in force
  bool canWakeOnMotion_ = false;
  bool wakesOnMotion_ = false;
  toolkit::DriverEventQueue queued_;
  bool takenAway_ = false;
  std::deque<Placement> placements_;
  std::deque<Presentation> presentations_;
  mutable std::int64_t screenReads_ = 0;  // Screen is const, yet a read is a record
  std::int64_t pointerReads_ = 0;
  toolkit::AccessibleTree* accessible_ = nullptr;
};

}  // namespace headless
