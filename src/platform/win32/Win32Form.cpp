/*
 * Runs the form's popup window and connects it to the controls. The window procedure finds the
 * form through the window's user data and hands each message to Handle, which paints, routes the
 * mouse to the pressed button, fires timers and records geometry. Moves and resizes go out through
 * Place and come back as WM_WINDOWPOSCHANGED, where the position and size fields are updated. Once
 * the window is destroyed window_ is null, and the methods that need a window then do nothing.
 */
#include "platform/win32/Win32Form.h"

#include <windowsx.h>

#include <utility>

#include "platform/win32/Handles.h"
#include "platform/win32/SystemColours.h"
#include "platform/win32/Utf16.h"
#include "platform/win32/Win32Button.h"
#include "platform/win32/Win32Label.h"
#include "platform/win32/Win32Timer.h"
#include "platform/win32/Win32Toolkit.h"
#include "toolkit/kit/ControlLookup.h"
#include "toolkit/kit/DisplaySettle.h"
#include "toolkit/kit/Error.h"
#include "toolkit/kit/Numbers.h"

namespace win32 {
namespace {

using toolkit::Real;
using toolkit::RoundToInt32;

constexpr wchar_t ClassName[] = L"PeekstripForm";
// The program's icon group in its resources.
constexpr WORD IconResource = 1;
// The window's timer for a display change to settle; the controls' timers count from 1.
constexpr UINT_PTR DisplaySettleTimer = 0xD15;

// The static runs the registration once, with the first caller's procedure. A failure is
// remembered too, so each later call throws without trying again.
void RegisterFormClass(WNDPROC procedure) {
  static const bool registered = [procedure] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hIcon = LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(IconResource));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = ClassName;
    return RegisterClassExW(&windowClass) != 0;
  }();
  if (!registered) {
    throw toolkit::ToolkitError(toolkit::ErrorKind::ToolkitFailure, "cannot register the form");
  }
}

// The macros read signed halves: with the mouse captured and the pointer 5 pixels left of the
// window, x is -5, not 65531.
POINT MousePoint(LPARAM lParam) {
  return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

}  // namespace

// image_ is built from width_ and height_, so the class must declare those two before it. At 15
// twips per pixel a layout width of 3000 gives 200 pixels.
Win32Form::Win32Form(Win32Toolkit& toolkit, const toolkit::FormLayout& layout)
    : toolkit_(toolkit),
      layout_(layout),
      width_(toolkit::TwipsToPixels(layout.width, toolkit.TheScreen().TwipsPerPixelX())),
      height_(toolkit::TwipsToPixels(layout.height, toolkit.TheScreen().TwipsPerPixelY())),
      image_(width_, height_, ToColorRef(layout.backColour)) {
  RegisterFormClass(WindowProcedure);
  // A tool window has no task-bar button; WS_EX_NOACTIVATE keeps clicks from activating it.
  CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, ClassName,
                  ToUtf16(layout.title).c_str(), WS_POPUP, left_, top_, width_, height_, nullptr,
                  nullptr, GetModuleHandleW(nullptr), this);
  // WM_NCCREATE sets window_ while CreateWindowExW is still running, so the call's result is not
  // needed and messages sent during creation already reach Handle.
  if (window_ == nullptr) {
    throw toolkit::ToolkitError(toolkit::ErrorKind::ToolkitFailure, "cannot create the window");
  }
  handle_ = ToToolkitHandle(window_);
  toolkit.FormCreated();

  const toolkit::Screen& screen = toolkit.TheScreen();
  ControlHost& host = *this;
  // Only timers use up an id: a label followed by two timers gives ids 1 and 2. They stay clear of
  // DisplaySettleTimer (3349) while a form has fewer timers than that.
  UINT_PTR timerId = 1;
  for (const toolkit::ControlLayout& control : layout.controls) {
    const toolkit::ControlProperties properties(control, layout.fontSize, screen.TwipsPerPixelX(),
                                                screen.TwipsPerPixelY());
    switch (control.kind) {
      case toolkit::ControlKind::Label:
        controls_.push_back(std::make_unique<Win32Label>(control, properties, host));
        break;
      case toolkit::ControlKind::Button:
        controls_.push_back(std::make_unique<Win32Button>(control, properties, host));
        break;
      case toolkit::ControlKind::Timer: {
        auto timer = std::make_unique<Win32Timer>(control, properties, host, timerId++);
        timer->Restart();
        controls_.push_back(std::move(timer));
        break;
      }
    }
  }
}

Win32Form::~Win32Form() {
  // The program is ending without an Unload: the window goes without a Terminate event.
  onTerminate_ = nullptr;
  // WM_DESTROY is handled before DestroyWindow returns, so Destroyed still runs on this object and
  // tells the toolkit. After an Unload window_ is null and this is skipped.
  if (window_ != nullptr) DestroyWindow(window_);
}

// Computed from whole pixels, so a value set in twips may read back changed: at 15 twips per pixel
// it is a multiple of 15.
float Win32Form::Left() const {
  return static_cast<float>(left_) * toolkit_.TheScreen().TwipsPerPixelX();
}
float Win32Form::Top() const {
  return static_cast<float>(top_) * toolkit_.TheScreen().TwipsPerPixelY();
}
float Win32Form::Width() const {
  return static_cast<float>(width_) * toolkit_.TheScreen().TwipsPerPixelX();
}
float Win32Form::Height() const {
  return static_cast<float>(height_) * toolkit_.TheScreen().TwipsPerPixelY();
}

// The other three values are passed on as they stand. SetWindowPos sends its message before it
// returns, so a SetTop right after this one sees the new left_.
void Win32Form::SetLeft(float twips) {
  Place(toolkit::TwipsToPixels(twips, toolkit_.TheScreen().TwipsPerPixelX()), top_, width_,
        height_);
}
void Win32Form::SetTop(float twips) {
  Place(left_, toolkit::TwipsToPixels(twips, toolkit_.TheScreen().TwipsPerPixelY()), width_,
        height_);
}
void Win32Form::SetWidth(float twips) {
  Place(left_, top_, toolkit::TwipsToPixels(twips, toolkit_.TheScreen().TwipsPerPixelX()), height_);
}
void Win32Form::SetHeight(float twips) {
  Place(left_, top_, width_, toolkit::TwipsToPixels(twips, toolkit_.TheScreen().TwipsPerPixelY()));
}

void Win32Form::Place(int left, int top, int width, int height) {
  if (window_ == nullptr) return;
  // WM_WINDOWPOSCHANGED brings the new geometry back, whoever moved the window.
  SetWindowPos(window_, nullptr, left, top, width, height,
               SWP_NOZORDER | SWP_NOOWNERZORDER | toolkit::SWP_NOACTIVATE);
}

void Win32Form::RestoreLayout() {
  const toolkit::Screen& screen = toolkit_.TheScreen();
  const float tx = screen.TwipsPerPixelX();
  const float ty = screen.TwipsPerPixelY();
  // The position is kept; the size is worked out at the present scale, so 3000 twips is 200 pixels
  // at 15 twips per pixel and 250 at 12. Place comes before Clear because it resizes the image.
  Place(left_, top_, toolkit::TwipsToPixels(layout_.width, tx),
        toolkit::TwipsToPixels(layout_.height, ty));
  image_.Clear();
  if (window_ != nullptr) InvalidateRect(window_, nullptr, FALSE);
  // Controls are built in layout order.
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    // The index fits both lists because the constructor adds one control for each layout entry; a
    // kind that added none would shift all that follow.
    controls_[i]->RestoreProperties(
        toolkit::ControlProperties(layout_.controls[i], layout_.fontSize, tx, ty));
  }
}

std::vector<toolkit::Control*> Win32Form::Controls() {
  return toolkit::ControlPointers(controls_);
}

toolkit::Label& Win32Form::LabelNamed(std::string_view name) {
  return toolkit::FindControl<Win32Label>(controls_, name);
}
toolkit::Button& Win32Form::ButtonNamed(std::string_view name) {
  return toolkit::FindControl<Win32Button>(controls_, name);
}
toolkit::Timer& Win32Form::TimerNamed(std::string_view name) {
  return toolkit::FindControl<Win32Timer>(controls_, name);
}

// The coordinates are already pixels: they are rounded, not scaled from twips as in the setters.
void Win32Form::Line(float x1, float y1, float x2, float y2, std::uint32_t colour) {
  image_.Line(RoundToInt32(x1), RoundToInt32(y1), RoundToInt32(x2), RoundToInt32(y2),
              ToColorRef(colour));
  // Lines are drawn a few at a time at start-up: repainting everything costs nothing then.
  if (window_ != nullptr) InvalidateRect(window_, nullptr, FALSE);
}

void Win32Form::Load() {
  Deliver(layout_.name, "Load", onLoad_);
}

void Win32Form::Show() {
  if (window_ != nullptr) ShowWindow(window_, SW_SHOWNOACTIVATE);
}

// Destroyed has run by the time DestroyWindow returns; a second Unload does nothing.
void Win32Form::Unload() {
  if (window_ != nullptr) DestroyWindow(window_);
}

void Win32Form::Invalidate(const RECT& area) {
  if (window_ != nullptr) InvalidateRect(window_, &area, FALSE);
}

// The form's own events and a button's Click both pass through here. The handler may be empty, as
// onTerminate_ is once the destructor has cleared it.
void Win32Form::Deliver(const std::string& object, const char* event,
                        const std::function<void()>& handler) {
  toolkit_.Deliver(object, event, handler);
}

LRESULT CALLBACK Win32Form::WindowProcedure(::HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam) {
  // The last argument of CreateWindowExW arrives here and must be a Win32Form pointer. Messages
  // before this one find no form and get the default handling.
  if (message == WM_NCCREATE) {
    auto* form = static_cast<Win32Form*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    form->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
  }
  auto* form = reinterpret_cast<Win32Form*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (form == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  // The form still handles this message, so it must outlive WM_DESTROY; anything later gets the
  // default handling.
  if (message == WM_NCDESTROY) SetWindowLongPtrW(window, GWLP_USERDATA, 0);
  return form->Handle(window, message, wParam, lParam);
}

LRESULT Win32Form::Handle(::HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    case WM_ERASEBKGND:
      return 1;  // the repaint covers every pixel
    case WM_PAINT:
      Paint();
      return 0;
    case WM_WINDOWPOSCHANGED: {
      const auto& place = *reinterpret_cast<const WINDOWPOS*>(lParam);
      // x and y count only without SWP_NOMOVE, cx and cy only without SWP_NOSIZE. The popup has no
      // border, so the window's size is also the image's.
      if ((place.flags & toolkit::SWP_NOMOVE) == 0) {
        left_ = place.x;
        top_ = place.y;
      }
      if ((place.flags & toolkit::SWP_NOSIZE) == 0 && (place.cx != width_ || place.cy != height_)) {
        width_ = place.cx;
        height_ = place.cy;
        image_.Resize(width_, height_);
        InvalidateRect(window, nullptr, FALSE);
      }
      return 0;
    }
    case WM_LBUTTONDOWN:
      MouseDown(MousePoint(lParam));
      return 0;
    case WM_MOUSEMOVE:
      MouseMove(MousePoint(lParam));
      return 0;
    case WM_LBUTTONUP:
      MouseUp(MousePoint(lParam));
      return 0;
    case WM_CAPTURECHANGED:
      // ReleaseCapture causes this message as well. MouseUp has cleared pressed_ by then, so only
      // a capture lost in some other way cancels the press.
      if (pressed_ != nullptr) std::exchange(pressed_, nullptr)->Cancel();
      return 0;
    case WM_TIMER:
      if (wParam == DisplaySettleTimer) {
        DisplaySettled();
      } else {
        Timer(wParam);
      }
      return 0;
    case WM_DISPLAYCHANGE:
    case WM_DPICHANGED:
    case WM_SETTINGCHANGE:
      DisplayMessage();
      return DefWindowProcW(window, message, wParam, lParam);
    case WM_DESTROY:
      Destroyed();
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

void Win32Form::Paint() {
  // Drawn off screen and copied in one go, so a repaint never flickers.
  PAINTSTRUCT paint;
  HDC target = BeginPaint(window_, &paint);
  HDC buffer = CreateCompatibleDC(target);
  // Made from the window's context: a new memory context holds a monochrome bitmap, and one
  // compatible with it would have no colours.
  HBITMAP bitmap = CreateCompatibleBitmap(target, width_, height_);
  HGDIOBJ original = SelectObject(buffer, bitmap);
  image_.CopyTo(buffer);
  // Layout order puts later controls on top. Everything is drawn, but only the area asked for is
  // copied to the window.
  for (const auto& control : controls_) control->Paint(buffer);
  const RECT& area = paint.rcPaint;
  BitBlt(target, area.left, area.top, area.right - area.left, area.bottom - area.top, buffer,
         area.left, area.top, SRCCOPY);
  // A bitmap cannot be deleted properly while it is selected, so the original goes back first.
  SelectObject(buffer, original);
  DeleteObject(bitmap);
  DeleteDC(buffer);
  EndPaint(window_, &paint);
}

void Win32Form::MouseDown(POINT at) {
  // The last control laid out is drawn on top, so it takes the press.
  for (auto control = controls_.rbegin(); control != controls_.rend(); ++control) {
    auto* button = dynamic_cast<Win32Button*>(control->get());
    // Labels and timers are passed over, so a label lying on a button does not block it. A hidden
    // or disabled button lets the press through to one beneath.
    if (button == nullptr || !button->Takes(at)) continue;
    pressed_ = button;
    button->Press();
    // With the capture, moves and the release arrive even when the pointer has left the window.
    SetCapture(window_);
    return;
  }
}

void Win32Form::MouseMove(POINT at) {
  if (pressed_ != nullptr) pressed_->Track(at);
}

void Win32Form::MouseUp(POINT at) {
  if (pressed_ == nullptr) return;
  // Released before the click is delivered: its handler may destroy the window.
  Win32Button* button = std::exchange(pressed_, nullptr);
  ReleaseCapture();
  button->Release(at);
}

void Win32Form::Timer(UINT_PTR id) {
  for (const auto& control : controls_) {
    auto* timer = dynamic_cast<Win32Timer*>(control.get());
    if (timer != nullptr && timer->Id() == id) {
      // Returning right after Fire means the list is not touched once the handler has run.
      timer->Fire();
      return;
    }
  }
}

void Win32Form::DisplayMessage() {
  // Setting the timer again starts its time over, so a burst of messages gives one change.
  SetTimer(window_, DisplaySettleTimer, static_cast<UINT>(toolkit::DisplaySettleMs), nullptr);
}

void Win32Form::DisplaySettled() {
  // A window timer repeats until it is killed, and this one is wanted once for each burst.
  KillTimer(window_, DisplaySettleTimer);
  // The program has one form: it puts the change in force and fits itself to it.
  const std::optional<toolkit::ScreenScale> before = toolkit_.SystemScreen().ApplyChanges();
  // The change is applied even when nobody listens. The handler gets the scale from before it, as
  // the screen already gives the new one.
  if (!before || !onDisplayChanged_) return;
  // The lambda refers to a local, so Deliver has to run it before returning.
  Deliver(layout_.name, "DisplayChanged", [&] { onDisplayChanged_(*before); });
}

void Win32Form::Destroyed() {
  // Cleared before Terminate is delivered, so a handler that moves, shows or unloads the form
  // finds no window and does nothing.
  window_ = nullptr;
  pressed_ = nullptr;
  Deliver(layout_.name, "Terminate", onTerminate_);
  toolkit_.FormDestroyed();
}

}  // namespace win32
