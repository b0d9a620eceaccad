#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "toolkit/WindowManager.h"
#include "toolkit/kit/AccessibleTree.h"
#include "toolkit/kit/Colours.h"
#include "toolkit/kit/FormImage.h"
#include "toolkit/kit/PixelGeometry.h"

namespace toolkit {

// Timers run on the monotonic clock, so a change of the wall-clock time cannot stall or rush
// them; the headless driver's virtual time is a time point of the same clock.
using MonotonicClock = std::chrono::steady_clock;
using Deadline = MonotonicClock::time_point;

// The screen as a driver measures it: the primary monitor (X11, Win32) or the strip's output
// (Wayland), its top-left corner (0, 0) for windows and the pointer.
struct ScreenMetrics {
  int widthPixels = 0;  // in the pixels windows are placed in
  int heightPixels = 0;
  // Window pixels an inch, across and down: 96 on a desktop at its plain size.
  double dotsPerInchX = 96;
  double dotsPerInchY = 96;
  // Image pixels per window pixel, in 120ths: 120 but where the output draws finer than it
  // places (Wayland's scaled outputs), and then a form's image is that much larger.
  std::int32_t scalePer120 = 120;
  friend bool operator==(const ScreenMetrics&, const ScreenMetrics&) = default;
};

// How a line of text sits in the system's interface font at one size, in image pixels.
struct TextMetrics {
  int advance = 0;  // how far the text moves the pen
  int ascent = 0;   // the font's line, above and below the baseline
  int descent = 0;
};

// What a form's window is made with.
struct WindowSpec {
  std::string_view title;        // shown by nothing while there is no title bar
  PixelRect place;               // relative to the screen's top-left, in window pixels
  std::int16_t borderStyle = 0;  // 0: no frame and no title bar
  bool showInTaskbar = false;
  // For task switchers: for each image its width, its height, then its pixels as 0xAARRGGBB.
  std::span<const std::uint32_t> icon{};
};

// What a driver tells the toolkit of the strip's window while it dispatches.
class DriverEvents {
 public:
  // Something arrived: a resting timer passes over the ticks it left out before the event
  // takes effect.
  virtual void EventArrived() = 0;
  // An area of the window, in image pixels, shows nothing valid: present it again.
  virtual void Exposed(const PixelRect& area) = 0;
  // The window stands elsewhere than the toolkit last placed it (someone else moved it).
  virtual void Moved(int x, int y) = 0;
  // The first mouse button, at a point of the window in window pixels.
  virtual void Pressed(int x, int y) = 0;
  virtual void Dragged(int x, int y) = 0;
  virtual void Released(int x, int y) = 0;
  // Assistive technology took the action of the control at `id` in the form's layout (Exit's
  // click); told after the platform has had its answer, so the action may end the program.
  virtual void Invoked(std::size_t id) = 0;
  // The platform took the window away (its output went) while the toolkit applied a settled
  // screen change: once the form has fitted itself to the new screen, the toolkit shows it
  // again (Show), painted whole.
  virtual void Closed() = 0;
  // The screen may have changed; ScreenMetrics gives the new figures once the toolkit asks
  // after the burst has settled.
  virtual void ScreenChanged() = 0;

 protected:
  ~DriverEvents() = default;
};

// Text in the system's interface font (fontconfig's "sans-serif", the desktop's GUI font),
// shaped, in its own order within each run and with glyphs the font lacks taken from one that
// has them: what a form's painter draws its captions with and its font fit measures.
class TextDriver {
 public:
  // Text at `pixelSize` image pixels per em: its advance, and the interface font's ascent and
  // descent at that size, the same for every text, in whole pixels as drawn. Raises
  // ToolkitFailure when no font can be opened.
  virtual TextMetrics MeasureText(std::string_view text, double pixelSize) = 0;
  // The pixels `text` inks as PaintText draws it with its pen at (0, 0) on the baseline: every
  // pixel whose coverage is above zero, antialiasing's spread included, whichever font draws
  // it; empty for a text that inks nothing. Raises ToolkitFailure when no font can be opened.
  virtual PixelRect MeasureInk(std::string_view text, double pixelSize) = 0;
  // Draws `text` (UTF-8) into `image` with its pen starting at (x, baseline), blended over what
  // is there, touching no pixel outside `clip`.
  virtual void PaintText(FormImage& image, const PixelRect& clip, int x, int baseline,
                         std::string_view text, double pixelSize, Rgb colour) = 0;

 protected:
  ~TextDriver() = default;
};

// What serves the form's accessible tree to assistive technology on a platform (AT-SPI, UI
// Automation, the headless recorder).
class AccessibleDriver {
 public:
  // Assistive technology may read the window's controls from `tree` from now on (null: no
  // longer, before the window goes). It is served only while such technology is in use,
  // listened to only while a client wants its changes.
  virtual void Offer(AccessibleTree* tree) = 0;
  // Whether assistive technology is served the tree now (the AT-SPI bridge serving, UI
  // Automation's clients listening): a reader may then read a caption at any moment, whether or
  // not the window shows it.
  virtual bool Serving() const = 0;

 protected:
  ~AccessibleDriver() = default;
};

// A platform under the toolkit: everything the one form and its loop ask of X11, Wayland,
// Win32 or the headless recorder, and no more. A driver knows the strip's one window, pixels
// and events; it knows no twips, no controls and no layout. Making a driver connects to the
// platform (its factory raises ToolkitFailure when there is none); destroying it closes the
// connection, after the window is gone. No member takes the name of a Win32 call or macro
// (CreateWindow, DrawText), so the Win32 driver can include both.
class Driver {
 public:
  virtual ~Driver() = default;

  // The platform's text engine, which the form's painter and font fit use.
  virtual TextDriver& Text() = 0;
  // The platform's accessibility side, which the form offers its tree to.
  virtual AccessibleDriver& Accessibility() = 0;

  // The screen in force; it changes only in ApplyScreenChanges.
  virtual ScreenMetrics Screen() const = 0;
  // Puts in force the screen the platform reported last, telling `events` when the window now
  // stands elsewhere relative to it; whether the screen differs from the one before. The loop
  // calls it once a burst of ScreenChanged events has settled.
  virtual bool ApplyScreenChanges(DriverEvents& events) = 0;

  // Makes the form's window, not yet shown; the toolkit asks for one only while none is there.
  // Raises ToolkitFailure for one the platform cannot make (a frame it has no way to draw, a size
  // it cannot hold). The members below that follow act on that window, made and not deleted.
  virtual void NewWindow(const WindowSpec& wanted) = 0;
  // Destroys the window; its events stop.
  virtual void DeleteWindow() = 0;
  // Moves and sizes the window, relative to the screen's top-left in window pixels. Raises
  // ToolkitFailure for a place or a size the platform cannot take; the window then stays.
  virtual void Place(const PixelRect& place) = 0;
  // Shows the window where it was placed, above the other windows, without taking the focus;
  // one the platform took away is made again.
  virtual void Show() = 0;
  // Puts the window above every window that is not itself kept on top.
  virtual void Raise() = 0;
  // Puts `area` of the form's image (image pixels) on the window's screen.
  virtual void Present(const FormImage& image, const PixelRect& area) = 0;

  // Where the pointer is, relative to the screen's top-left in window pixels; none when it
  // cannot be told (on another screen, off the program's window on Wayland, or a place
  // Xwayland cannot vouch for). A driver may give its last reading again while the platform
  // would have told it of every move since that can change what the program shows (X11 at rest,
  // sparing a round trip a tick).
  virtual std::optional<POINT> ReadPointer() = 0;

  // The monotonic time the timers' grids and the loop's waits are counted in.
  virtual Deadline Now() const = 0;
  // Tells `events` of everything that has arrived, without waiting.
  virtual void Dispatch(DriverEvents& events) = 0;
  // Sends what was asked of the platform and sleeps until something arrives or `until` comes
  // (none: no limit); at once when something is already in hand. What arrives, the clock
  // being set among it, goes to the next Dispatch. Raises ToolkitFailure when the wait itself
  // fails.
  virtual void Wait(std::optional<Deadline> until, DriverEvents& events) = 0;

  // What can end a rest. Whether the driver can wake the loop on pointer motion anywhere;
  // where it cannot, a strip that rests would not learn that the pointer moved.
  virtual bool CanWakeOnMotion() const = 0;
  // From now on (or no longer) the first pointer motion anywhere is an event.
  virtual void WakeOnMotion(bool on) = 0;
  // Whether the first pointer motion anywhere is an event now: WakeOnMotion(true) was asked and
  // no motion has come since.
  virtual bool WakesOnMotion() const = 0;
  // When the last pointer reading stops being believed without any event coming (Xwayland
  // forgets a still pointer off its windows): a rest ends before then.
  virtual std::optional<Deadline> PointerDoubtedFrom() const = 0;
};

}  // namespace toolkit
