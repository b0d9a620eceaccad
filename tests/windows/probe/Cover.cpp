/*
 * Shows a coloured popup and runs its message loop on the calling thread, so the call blocks until
 * the window is gone. The timer message destroys the window, its destruction posts the quit
 * message, and that ends the loop.
 */
#include "Cover.h"

namespace probe {
namespace {

constexpr UINT_PTR LifetimeTimer = 1;

LRESULT CALLBACK CoverProcedure(::HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // A click on the cover leaves activation with the window that had it.
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    case WM_TIMER:
      DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

bool Cover(const RECT& area, COLORREF colour, UINT milliseconds) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSW type{};
  type.lpfnWndProc = CoverProcedure;
  type.hInstance = instance;
  type.hbrBackground = CreateSolidBrush(colour);  // the default erase paints all of it
  type.lpszClassName = L"PeekProbeCover";
  if (!RegisterClassW(&type)) return false;
  ::HWND window =
      CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, type.lpszClassName,
                      L"cover", WS_POPUP, area.left, area.top, area.right - area.left,
                      area.bottom - area.top, nullptr, nullptr, instance, nullptr);
  if (window == nullptr) return false;
  ShowWindow(window, SW_SHOWNOACTIVATE);
  UpdateWindow(window);
  // UpdateWindow has already had the window painted, without waiting for the loop, so the time
  // counts from a visible cover.
  SetTimer(window, LifetimeTimer, milliseconds, nullptr);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
  return true;
}

}  // namespace probe
