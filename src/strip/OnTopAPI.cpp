#include "strip/OnTopAPI.h"

void SetTopMost(toolkit::WindowManager& user32, toolkit::HWND hwnd, bool topMost) {
  using namespace toolkit;
  // The result is not looked at: a failed assertion is simply repeated 67 ticks later.
  user32.SetWindowPos(hwnd, topMost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                      SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}
