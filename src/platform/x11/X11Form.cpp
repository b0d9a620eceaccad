/*
 * Keeps a form's place and size in pixels, takes and returns them in twips, and joins its
 * controls, its canvas and its X window. Setters end in MoveTo or ResizeTo, which check the range,
 * update the fields and then send the X request. Drawing has two stages: Redraw only collects
 * areas, and PaintFrame later renders them into the canvas, from which PaintChanges and Expose
 * events copy to the window. Unloading resets the window and canvas but not the geometry or
 * controls, so methods test window_ or canvas_ before using them.
 */
#include "platform/x11/X11Form.h"

#include <string>

#include "platform/x11/FramePainter.h"
#include "platform/x11/WindowProperties.h"
#include "toolkit/kit/Colours.h"
#include "toolkit/kit/Error.h"
#include "toolkit/kit/Numbers.h"

namespace x11 {
namespace {

using toolkit::ErrorKind;
using toolkit::ToolkitError;

// At least one pixel each way, because X refuses a window with a zero width or height.
void CheckSize(int width, int height) {
  if (width < 1 || height < 1 || !toolkit::FitsCoordinate(width) ||
      !toolkit::FitsCoordinate(height)) {
    throw ToolkitError(ErrorKind::ToolkitFailure, "window size " + std::to_string(width) + "x" +
                                                      std::to_string(height) + " out of range");
  }
}

}  // namespace

X11Form::X11Form(const FormServices& services, const toolkit::FormLayout& layout)
    : services_(services), layout_(layout) {
  if (layout.borderStyle != 0) {
    throw ToolkitError(ErrorKind::ToolkitFailure, "only borderless windows are supported");
  }
  const X11Screen& screen = services_.screen;
  const toolkit::Rgb back = toolkit::ResolveColour(layout.backColour);
  width_ = toolkit::TwipsToPixels(layout.width, screen.TwipsPerPixelX());
  height_ = toolkit::TwipsToPixels(layout.height, screen.TwipsPerPixelY());
  CheckSize(width_, height_);
  // Starting at the primary monitor's origin makes Left() and Top() begin at 0.
  rootX_ = screen.Primary().x;
  rootY_ = screen.Primary().y;

  // There is no canvas yet, so a Redraw asked for while the controls are built returns at once;
  // the full Redraw at the end of the constructor covers them.
  controls_ = toolkit::FormControls(layout, screen.TwipsPerPixelX(), screen.TwipsPerPixelY(), back,
                                  *this, services_.delivery);

  window_ = CreateFormWindow(services_.connection, {rootX_, rootY_, width_, height_}, layout);
  canvas_ = std::make_unique<FormCanvas>(services_.connection, window_, width_, height_, back);
  services_.registry.Add(*this);
  Redraw(canvas_->Bounds());
}

X11Form::~X11Form() {
  // After Unload the window is already None and must not be destroyed again. Unlike Unload, this
  // path delivers no Terminate.
  if (window_ != None) DestroyWindow();
}

// With the primary monitor at x 1920, a window at root x 1930 and 15 twips a pixel, this gives 10
// * 15 = 150.
float X11Form::Left() const {
  return static_cast<float>(rootX_ - services_.screen.Primary().x) *
         services_.screen.TwipsPerPixelX();
}
float X11Form::Top() const {
  return static_cast<float>(rootY_ - services_.screen.Primary().y) *
         services_.screen.TwipsPerPixelY();
}
float X11Form::Width() const {
  return static_cast<float>(width_) * services_.screen.TwipsPerPixelX();
}
float X11Form::Height() const {
  return static_cast<float>(height_) * services_.screen.TwipsPerPixelY();
}

void X11Form::SetLeft(float twips) {
  // MoveTo takes both coordinates relative to the primary monitor, so the unchanged one is
  // converted back from root pixels.
  MoveTo(toolkit::TwipsToPixels(twips, services_.screen.TwipsPerPixelX()),
         rootY_ - services_.screen.Primary().y);
}
void X11Form::SetTop(float twips) {
  MoveTo(rootX_ - services_.screen.Primary().x,
         toolkit::TwipsToPixels(twips, services_.screen.TwipsPerPixelY()));
}
void X11Form::SetWidth(float twips) {
  ResizeTo(toolkit::TwipsToPixels(twips, services_.screen.TwipsPerPixelX()), height_);
}
void X11Form::SetHeight(float twips) {
  ResizeTo(width_, toolkit::TwipsToPixels(twips, services_.screen.TwipsPerPixelY()));
}

void X11Form::MoveTo(int x, int y) {
  const long rootX = static_cast<long>(x) + services_.screen.Primary().x;
  const long rootY = static_cast<long>(y) + services_.screen.Primary().y;
  if (!toolkit::FitsCoordinate(rootX) || !toolkit::FitsCoordinate(rootY)) {
    throw ToolkitError(ErrorKind::ToolkitFailure, "window position " + std::to_string(x) + "," +
                                                      std::to_string(y) + " out of range");
  }
  // The fields follow moves made by others too, so this skips the request only when the last known
  // place is already the wanted one.
  if (rootX == rootX_ && rootY == rootY_) return;
  rootX_ = static_cast<int>(rootX);
  rootY_ = static_cast<int>(rootY);
  if (window_ == None) return;
  // Read just before the move, this is the serial the XMoveWindow request will carry; another
  // request in between would take that number instead.
  lastMoveSerial_ = NextRequest(services_.connection.Dpy());
  XMoveWindow(services_.connection.Dpy(), window_, rootX_, rootY_);
}

void X11Form::ResizeTo(int width, int height) {
  // Checked before any field changes, so a refused size leaves the form as it was.
  CheckSize(width, height);
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  if (window_ == None) return;
  XResizeWindow(services_.connection.Dpy(), window_, static_cast<unsigned>(width_),
                static_cast<unsigned>(height_));
  // The canvas must have its new size first, since Redraw clips to its bounds.
  canvas_->Resize(width_, height_);
  Redraw(canvas_->Bounds());
}

void X11Form::RestoreLayout() {
  const X11Screen& screen = services_.screen;
  const float tx = screen.TwipsPerPixelX();
  const float ty = screen.TwipsPerPixelY();
  ResizeTo(toolkit::TwipsToPixels(layout_.width, tx), toolkit::TwipsToPixels(layout_.height, ty));
  // ResizeTo returns early when the size already matches, so the whole canvas is queued here as
  // well. The form's position is left alone.
  if (canvas_ != nullptr) {
    canvas_->ClearPersistent();
    Redraw(canvas_->Bounds());
  }
  controls_.Restore(layout_, tx, ty);
}

std::vector<toolkit::Control*> X11Form::Controls() {
  return controls_.Pointers();
}

toolkit::Label& X11Form::LabelNamed(std::string_view name) {
  return controls_.LabelNamed(name);
}
toolkit::Button& X11Form::ButtonNamed(std::string_view name) {
  return controls_.ButtonNamed(name);
}
toolkit::Timer& X11Form::TimerNamed(std::string_view name) {
  return controls_.TimerNamed(name);
}

void X11Form::Line(float x1, float y1, float x2, float y2, std::uint32_t colour) {
  const toolkit::PixelLine line = toolkit::LineInPixels(x1, y1, x2, y2, colour);
  if (canvas_ == nullptr) {
    throw ToolkitError(ErrorKind::ToolkitFailure, "drawing on a form that has been unloaded");
  }
  canvas_->PersistentLine(line.x1, line.y1, line.x2, line.y2, line.colour);
  Redraw(toolkit::LineBounds(line.x1, line.y1, line.x2, line.y2));
}

void X11Form::Redraw(const toolkit::PixelRect& area) {
  // A change made after unloading is dropped quietly here, whereas Line raises an error.
  if (canvas_ == nullptr) return;
  toolkit::PixelRect merged = Intersect(area, canvas_->Bounds());
  if (merged.Empty()) return;
  // Overlapping areas become one, so none is restored or painted twice.
  for (auto it = changed_.begin(); it != changed_.end();) {
    if (Intersect(*it, merged).Empty()) {
      ++it;
      continue;
    }
    // The union can reach an area already passed over, so the search restarts. With {20,0,10,10}
    // and {0,20,25,10} stored, adding {0,0,5,25} misses the first, joins the second into
    // {0,0,25,30}, which now overlaps the first, and ends as {0,0,30,30}.
    merged = Unite(merged, *it);
    changed_.erase(it);
    it = changed_.begin();
  }
  changed_.push_back(merged);
}

void X11Form::PaintChanges() {
  if (!mapped_ || changed_.empty()) return;
  // Copied because PaintFrame empties changed_, and the same areas are still needed for the copy
  // to the window.
  const std::vector<toolkit::PixelRect> changed = changed_;
  PaintFrame();
  for (const toolkit::PixelRect& area : changed) canvas_->Present(area);
}

void X11Form::PaintFrame() {
  if (canvas_ == nullptr || changed_.empty()) return;
  // All areas are restored before any control paints, because one control may span several of them
  // and is painted just once, clipped to its parts.
  for (const toolkit::PixelRect& area : changed_) canvas_->RestoreFrame(area);
  FramePainter painter(*canvas_, services_.fonts, services_.screen.Dpi());
  for (const auto& control : controls_.All()) {
    std::vector<toolkit::PixelRect> parts;
    for (const toolkit::PixelRect& area : changed_) {
      const toolkit::PixelRect part = Intersect(area, control->Area());
      if (!part.Empty()) parts.push_back(part);
    }
    if (parts.empty()) continue;
    canvas_->ClipFrame(std::move(parts));
    control->Paint(painter);
  }
  changed_.clear();
}

void X11Form::Unload() {
  if (window_ == None) return;
  // The window is gone before Terminate is delivered, so a handler that calls Unload again returns
  // at the test above.
  DestroyWindow();
  services_.delivery.Deliver(layout_.name, "Terminate", onTerminate_);
}

void X11Form::DestroyWindow() {
  // The canvas was made for this window, so it is released while the window still exists.
  canvas_.reset();
  changed_.clear();
  XDestroyWindow(services_.connection.Dpy(), window_);
  window_ = None;
  mapped_ = false;
  services_.registry.Remove(*this);
}

bool X11Form::Load() {
  return services_.delivery.Deliver(layout_.name, "Load", onLoad_);
}

void X11Form::Show() {
  if (window_ == None || mapped_) return;
  // The first exposure shows the frame, so it is painted first: in the size and at the font
  // size the Load handler left, which is the one font opened for the strip.
  PaintFrame();
  XMapRaised(services_.connection.Dpy(), window_);
  mapped_ = true;
}

void X11Form::Raise() {
  if (window_ != None) XRaiseWindow(services_.connection.Dpy(), window_);
}

void X11Form::ScreenChanged(const toolkit::ScreenScale& before) {
  if (canvas_ != nullptr) Redraw(canvas_->Bounds());
  // Tested here because the lambda passed on is callable even when no handler was set, and calling
  // an empty std::function throws.
  if (onDisplayChanged_) {
    services_.delivery.Deliver(layout_.name, "DisplayChanged", [&] { onDisplayChanged_(before); });
  }
}

void X11Form::HandleEvent(const XEvent& event) {
  switch (event.type) {
    case Expose:
      if (canvas_ != nullptr) {
        const XExposeEvent& expose = event.xexpose;
        // Copies the frame as last painted, without running the controls; areas still waiting in
        // changed_ follow with PaintChanges.
        canvas_->Present(
            Intersect({expose.x, expose.y, expose.width, expose.height}, canvas_->Bounds()));
      }
      break;
    case ConfigureNotify:
      TrackConfigure(event.xconfigure);
      break;
    case ButtonPress:
      // X reports wheel steps as button presses too, so other buttons must not reach the controls.
      if (event.xbutton.button != Button1) break;
      controls_.Press(event.xbutton.x, event.xbutton.y);
      break;
    case MotionNotify:
      controls_.Drag(event.xmotion.x, event.xmotion.y);
      break;
    case ButtonRelease:
      if (event.xbutton.button != Button1) break;
      controls_.Release(event.xbutton.x, event.xbutton.y);
      break;
    case LeaveNotify:
      // Crossings made by grabs, or into a window inside the form, say nothing of where the
      // pointer went.
      if (event.xcrossing.mode == NotifyNormal && event.xcrossing.detail != NotifyInferior) {
        services_.pointer.Left(event.xcrossing.x_root, event.xcrossing.y_root);
      }
      break;
    default:
      break;
  }
}

void X11Form::TrackConfigure(const XConfigureEvent& event) {
  // A synthetic report comes from another client and may use other coordinates; and one the
  // server made before it saw our latest move describes a place the window has already left.
  if (event.send_event) return;
  // The signed difference keeps the order right even when the counter wraps. If the last move had
  // serial 107, a report with 105 gives -2 and is dropped, while 107 gives 0 and is used.
  if (static_cast<long>(event.serial - lastMoveSerial_) < 0) return;
  // Only the position is taken from the report; the size stays as ResizeTo or the constructor set
  // it.
  rootX_ = event.x;
  rootY_ = event.y;
}

}  // namespace x11
