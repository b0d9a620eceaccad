// The Win32 driver's window procedure: what the system sends its windows, noted for Dispatch.
#include <windowsx.h>

#include "platform/win32/UiaProviders.h"
#include "platform/win32/Win32Driver.h"

namespace win32 {

LRESULT CALLBACK Win32Driver::WindowProcedure(::HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* driver =
        static_cast<Win32Driver*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(driver));
  }
  auto* driver = reinterpret_cast<Win32Driver*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (driver == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  return driver->Handle(window, message, wParam, lParam);
}

LRESULT Win32Driver::Handle(::HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (window == sink_ && message == WM_INPUT) {
    // A second report before a tick read the pointer is a mouse faster than the ticks, which
    // read it every 30 ms: its raw input would only add wake-ups until it stops again. One
    // report a tick keeps the registration, which each rest would otherwise ask for again.
    if (motionSinceRead_) WakeOnMotion(false);
    motionSinceRead_ = true;
    Woken();
    return DefWindowProcW(window, message, wParam, lParam);
  }
  // The window being made gets its first messages before CreateWindowExW has named it: they
  // are the system's alone.
  if (window != window_) return DefWindowProcW(window, message, wParam, lParam);
  const int x = GET_X_LPARAM(lParam);
  const int y = GET_Y_LPARAM(lParam);
  switch (message) {
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    case WM_ERASEBKGND:
      return 1;  // the repaint covers every pixel
    case WM_PAINT:
      Paint();
      return 0;
    case WM_WINDOWPOSCHANGED: {
      const auto& now = *reinterpret_cast<const WINDOWPOS*>(lParam);
      toolkit::PixelRect& place = placed_.place;
      // Someone else moved it: the toolkit follows.
      if ((now.flags & toolkit::SWP_NOMOVE) == 0 && (now.x != place.x || now.y != place.y)) {
        place.x = now.x;
        place.y = now.y;
        Queue([at = now](toolkit::DriverEvents& events) { events.Moved(at.x, at.y); });
      }
      return 0;
    }
    case WM_LBUTTONDOWN:
      // Held, the button follows the pointer off the window.
      SetCapture(window);
      captured_ = window;
      Queue([x, y](toolkit::DriverEvents& events) { events.Pressed(x, y); });
      return 0;
    case WM_MOUSEMOVE:
      if (!leaveTracked_) {
        // The pointer entered: the arrow, and its leaving as a message too, once asked for
        // after each entry.
        SetCursor(LoadCursorW(nullptr, IDC_ARROW));
        TRACKMOUSEEVENT leave{sizeof leave, TME_LEAVE, window, 0};
        leaveTracked_ = TrackMouseEvent(&leave) != 0;
      }
      if (captured_ == window) {
        Queue([x, y](toolkit::DriverEvents& events) { events.Dragged(x, y); });
      } else {
        Woken();
      }
      return 0;
    case WM_MOUSELEAVE:
      leaveTracked_ = false;
      Woken();
      return 0;
    case WM_LBUTTONUP:
      if (captured_ == window) {
        releasing_ = true;
        ReleaseCapture();
        releasing_ = false;
        captured_ = nullptr;
      }
      Queue([x, y](toolkit::DriverEvents& events) { events.Released(x, y); });
      return 0;
    case WM_CAPTURECHANGED:
      captured_ = nullptr;
      // Taken away by the system: the press ends off every control.
      if (!releasing_) {
        Queue([](toolkit::DriverEvents& events) { events.Released(-1, -1); });
      }
      return 0;
    case WM_DPICHANGED:
      // The strip fits itself to the new DPI, not to the place the system suggests.
      Queue([](toolkit::DriverEvents& events) { events.ScreenChanged(); });
      return 0;
    case WM_DISPLAYCHANGE:
    case WM_SETTINGCHANGE:
      Queue([](toolkit::DriverEvents& events) { events.ScreenChanged(); });
      return DefWindowProcW(window, message, wParam, lParam);
    case WM_TIMECHANGE:
      // The clock was set: the next second falls elsewhere.
      Woken();
      return 0;
    case WM_POWERBROADCAST:
      // Back from sleep, the time and the pointer are anything.
      if (wParam == PBT_APMRESUMEAUTOMATIC || wParam == PBT_APMRESUMESUSPEND) Woken();
      return TRUE;
    case WM_GETOBJECT:
      // The object id is a 32-bit value, sign-extended or not.
      if (static_cast<LONG>(lParam) != RootObjectId) {
        return DefWindowProcW(window, message, wParam, lParam);
      }
      return Serve(wParam, lParam);
    case ProviderCallMessage:
      // A UI Automation provider's work, on this thread (WindowProvider::WithTree).
      if (wParam != ProviderCallToken()) return DefWindowProcW(window, message, wParam, lParam);
      (*reinterpret_cast<const std::function<void()>*>(lParam))();
      return 1;
    case WM_CLOSE:
      // The strip ends by its Exit button alone.
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace win32
