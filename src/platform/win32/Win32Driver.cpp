#include "platform/win32/Win32Driver.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <utility>

#include "platform/win32/Handles.h"
#include "platform/win32/ImageBitmap.h"
#include "platform/win32/SystemColours.h"
#include "platform/win32/UiaProviders.h"
#include "platform/win32/Utf16.h"
#include "toolkit/kit/Error.h"

namespace win32 {
namespace {

using toolkit::ErrorKind;
using toolkit::ToolkitError;

constexpr wchar_t ClassName[] = L"PeekstripForm";
// The program's icon group in its resources.
constexpr WORD IconResource = 1;

void RegisterFormClass(WNDPROC procedure) {
  static const bool registered = [procedure] {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hIcon = LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(IconResource));
    // No class cursor: the window sets the arrow once as the pointer enters, where the system
    // would set it again on every move (a server request each under Wine).
    windowClass.lpszClassName = ClassName;
    return RegisterClassExW(&windowClass) != 0;
  }();
  if (!registered) throw ToolkitError(ErrorKind::ToolkitFailure, "cannot register the form");
}

// Whether a shown window above `window` in the system's order overlaps it.
bool Covered(::HWND window) {
  RECT own;
  if (!GetWindowRect(window, &own)) return true;
  for (::HWND above = GetWindow(window, GW_HWNDPREV); above != nullptr;
       above = GetWindow(above, GW_HWNDPREV)) {
    RECT other;
    RECT common;
    if (IsWindowVisible(above) && GetWindowRect(above, &other) &&
        IntersectRect(&common, &own, &other)) {
      return true;
    }
  }
  return false;
}

}  // namespace

Win32Driver::Win32Driver(ScreenMeasure measure, UiaLoader loadUia)
    : measure_(std::move(measure)),
      loadUia_(std::move(loadUia)),
      memory_(CreateCompatibleDC(nullptr)) {
  if (memory_ == nullptr) throw ToolkitError(ErrorKind::ToolkitFailure, "no drawing context");
  originalBitmap_ = GetCurrentObject(memory_, OBJ_BITMAP);
  RegisterFormClass(WindowProcedure);
  UseSystemColours();
  screen_ = measure_();
  // Without it nothing but the form's own messages ends a rest.
  sink_ = CreateWindowExW(0, ClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                          GetModuleHandleW(nullptr), this);
}

Win32Driver::~Win32Driver() {
  if (sink_ != nullptr) {
    WakeOnMotion(false);
    DestroyWindow(sink_);
  }
  SelectObject(memory_, originalBitmap_);
  DeleteDC(memory_);
}

bool Win32Driver::ApplyScreenChanges(toolkit::DriverEvents&) {
  // The primary monitor's top-left is the origin of the desktop's coordinates: windows never
  // stand elsewhere relative to it because it changed.
  const toolkit::ScreenMetrics now = measure_();
  if (now == screen_) return false;
  screen_ = now;
  return true;
}

void Win32Driver::NewWindow(const toolkit::WindowSpec& wanted) {
  if (wanted.borderStyle != 0) {
    throw ToolkitError(ErrorKind::ToolkitFailure, "only borderless windows are supported");
  }
  const toolkit::PixelRect& place = wanted.place;
  toolkit::FormImage::CheckSize(place.width, place.height);
  // A tool window has no task-bar button; WS_EX_NOACTIVATE keeps clicks from activating it.
  const DWORD style = WS_EX_TOPMOST | WS_EX_NOACTIVATE |
                      (wanted.showInTaskbar ? WS_EX_APPWINDOW : WS_EX_TOOLWINDOW);
  window_ =
      CreateWindowExW(style, ClassName, ToUtf16(wanted.title).c_str(), WS_POPUP, place.x, place.y,
                      place.width, place.height, nullptr, nullptr, GetModuleHandleW(nullptr), this);
  if (window_ == nullptr) throw ToolkitError(ErrorKind::ToolkitFailure, "cannot create the window");
  placed_ = {place};
}

void Win32Driver::DeleteWindow() {
  Withdraw();
  ::HWND window = std::exchange(window_, nullptr);
  DestroyWindow(window);
  if (placed_.bitmap != nullptr) DeleteObject(placed_.bitmap);
  placed_ = {};
}

void Win32Driver::Offer(toolkit::AccessibleTree* tree) {
  if (tree == nullptr) Withdraw();
  placed_.tree = tree;
}

LRESULT Win32Driver::Serve(WPARAM wParam, LPARAM lParam) {
  if (placed_.tree == nullptr) return DefWindowProcW(window_, WM_GETOBJECT, wParam, lParam);
  if (!uia_) {
    uia_ = loadUia_();
    if (!uia_) return DefWindowProcW(window_, WM_GETOBJECT, wParam, lParam);
  }
  if (placed_.provider == nullptr) {
    placed_.provider = new WindowProvider(*uia_, window_, *placed_.tree, [this](std::size_t item) {
      Queue([item](toolkit::DriverEvents& events) { events.Invoked(item); });
    });
    placed_.provider->FollowClients();
  }
  return uia_->ReturnRawElementProvider(window_, wParam, lParam, placed_.provider);
}

void Win32Driver::Withdraw() {
  if (placed_.provider == nullptr) return;
  placed_.provider->Disconnect();
  std::exchange(placed_.provider, nullptr)->Release();
  // UI Automation forgets the window's providers.
  uia_->ReturnRawElementProvider(window_, 0, 0, nullptr);
}

void Win32Driver::Place(const toolkit::PixelRect& place) {
  toolkit::FormImage::CheckSize(place.width, place.height);
  // Every call is a round trip through the window manager (a request to the server under Wine),
  // and the strip asks for its place on every tick.
  if (place == placed_.place) return;
  placed_.place = place;
  SetWindowPos(window_, nullptr, place.x, place.y, place.width, place.height,
               SWP_NOZORDER | SWP_NOOWNERZORDER | toolkit::SWP_NOACTIVATE);
}

void Win32Driver::Show() {
  ShowWindow(window_, SW_SHOWNOACTIVATE);
}

void Win32Driver::Raise() {
  // Where no window above it covers any of it, it shows as it would on top: the call is a round
  // trip through the window manager (some twenty server requests under Wine) every 2 s.
  if (!Covered(window_)) return;
  SetWindowPos(window_, ToSystemHandle(toolkit::HWND_TOPMOST), 0, 0, 0, 0,
               toolkit::SWP_NOMOVE | toolkit::SWP_NOSIZE | toolkit::SWP_NOACTIVATE);
}

bool Win32Driver::Fit(Placed& placed, const toolkit::FormImage& image) {
  if (placed.bitmap != nullptr && placed.width == image.Width() &&
      placed.height == image.Height()) {
    return false;
  }
  std::uint32_t* bits = nullptr;
  HBITMAP bitmap = CreateImageBitmap(image.Width(), image.Height(), &bits);
  if (placed.bitmap != nullptr) DeleteObject(placed.bitmap);
  placed.bitmap = bitmap;
  placed.bits = bits;
  placed.width = image.Width();
  placed.height = image.Height();
  return true;
}

void Win32Driver::Present(const toolkit::FormImage& image, const toolkit::PixelRect& area) {
  Placed& placed = placed_;
  if (image.Bounds().Empty()) return;  // a window of no size shows nothing
  // A bitmap made afresh takes the whole image, so that WM_PAINT never shows what was not
  // presented.
  const toolkit::PixelRect shown =
      Fit(placed, image) ? image.Bounds() : Intersect(area, image.Bounds());
  if (shown.Empty()) return;
  GdiFlush();
  for (int y = shown.y; y < shown.y + shown.height; ++y) {
    std::memcpy(placed.bits + static_cast<std::size_t>(y) * placed.width + shown.x,
                image.Row(y) + shown.x,
                static_cast<std::size_t>(shown.width) * sizeof(std::uint32_t));
  }
  HDC target = GetDC(window_);
  SelectObject(memory_, placed.bitmap);
  BitBlt(target, shown.x, shown.y, shown.width, shown.height, memory_, shown.x, shown.y, SRCCOPY);
  SelectObject(memory_, originalBitmap_);
  ReleaseDC(window_, target);
}

void Win32Driver::Paint() {
  PAINTSTRUCT paint;
  HDC target = BeginPaint(window_, &paint);
  if (placed_.bitmap != nullptr) {
    const RECT& area = paint.rcPaint;
    SelectObject(memory_, placed_.bitmap);
    BitBlt(target, area.left, area.top, area.right - area.left, area.bottom - area.top, memory_,
           area.left, area.top, SRCCOPY);
    SelectObject(memory_, originalBitmap_);
  }
  EndPaint(window_, &paint);
}

std::optional<toolkit::POINT> Win32Driver::ReadPointer() {
  motionSinceRead_ = false;
  ::POINT cursor;
  if (!::GetCursorPos(&cursor)) return std::nullopt;
  return toolkit::POINT{cursor.x, cursor.y};
}

void Win32Driver::WakeOnMotion(bool on) {
  if (sink_ == nullptr || on == wakesOnMotion_) return;
  RAWINPUTDEVICE mouse{};
  mouse.usUsagePage = 0x01;  // generic desktop controls
  mouse.usUsage = 0x02;      // the mouse
  mouse.dwFlags = on ? RIDEV_INPUTSINK : RIDEV_REMOVE;
  mouse.hwndTarget = on ? sink_ : nullptr;
  if (RegisterRawInputDevices(&mouse, 1, sizeof mouse)) wakesOnMotion_ = on;
}

void Win32Driver::Dispatch(toolkit::DriverEvents& events) {
  // Before the pass's ticks write their texts: clients may have begun or stopped listening.
  if (placed_.provider != nullptr) placed_.provider->FollowClients();
  // A wait that ran out found the queue empty: a message since then waits for the next wait,
  // which it ends at once, and a look now would be one more server request a tick.
  if (std::exchange(waitRanOut_, false)) {
    queue_.Deliver(events);
    return;
  }
  MSG message;
  while (true) {
    queue_.Deliver(events);
    // What ends a rest is noted by the window procedure: the system's own timers (Wine's mouse
    // tracking, a caret's) and repaints change nothing the strip shows.
    if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

void Win32Driver::Wait(std::optional<toolkit::Deadline> until, toolkit::DriverEvents&) {
  if (!queue_.Empty()) return;
  DWORD timeout = INFINITE;
  if (until) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*until - Now()).count();
    timeout = static_cast<DWORD>(std::clamp<long long>(left, 0, INFINITE - 1));
  }
  // Input already in the queue, though seen by an earlier peek, wakes the wait too.
  const DWORD woken =
      MsgWaitForMultipleObjectsEx(0, nullptr, timeout, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  if (woken == WAIT_FAILED) {
    throw ToolkitError(ErrorKind::ToolkitFailure, "the message wait failed");
  }
  waitRanOut_ = woken == WAIT_TIMEOUT;
}

}  // namespace win32
