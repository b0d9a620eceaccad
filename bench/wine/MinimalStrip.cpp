// The two minimal Win32 programs bench/measure-wine runs beside peekstrip.exe, from one source.
// Built plain, the 30 ms poller: a popup window, a 30 ms timer and GetCursorPos on every tick.
// Built with PEEKSTRIP_BENCH_RESTING, the resting strip: the same popup, repainting a time text
// once a second (a one-shot timer to the next whole second) and asserting itself topmost with
// SetWindowPos(HWND_TOPMOST) every 2.01 s. The pointer is read nowhere else and nothing else is
// drawn, so each is the least a program of its kind costs under the same Wine.
#include <windows.h>

#include <cwchar>

namespace {

constexpr UINT_PTR TickTimer = 1;
constexpr UINT_PTR TopMostTimer = 2;
constexpr UINT PollMs = 30;
constexpr UINT TopMostMs = 2010;
// Both stand on the bottom row of a 1024x768 screen, away from the strip and the pointer.
constexpr int Width = 160;
constexpr int Height = 24;

#ifdef PEEKSTRIP_BENCH_RESTING
constexpr int Left = 200;
constexpr wchar_t Name[] = L"resting strip";

// Milliseconds to the next whole second of the clock, at least 1.
UINT ToNextSecond() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return 1000u - now.wMilliseconds;
}

void PaintTime(HWND window) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  SYSTEMTIME now;
  GetLocalTime(&now);
  wchar_t text[16];
  const int length = swprintf(text, 16, L"%02u:%02u:%02u", now.wHour, now.wMinute, now.wSecond);
  RECT client;
  GetClientRect(window, &client);
  FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  DrawTextW(dc, text, length, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  EndPaint(window, &paint);
}
#else
constexpr int Left = 0;
constexpr wchar_t Name[] = L"30 ms poller";
#endif

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_TIMER:
#ifdef PEEKSTRIP_BENCH_RESTING
      if (wParam == TopMostTimer) {
        SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
      } else {
        InvalidateRect(window, nullptr, FALSE);
        SetTimer(window, TickTimer, ToNextSecond(), nullptr);
      }
#else
    {
      POINT cursor;
      GetCursorPos(&cursor);
    }
#endif
      return 0;
#ifdef PEEKSTRIP_BENCH_RESTING
    case WM_PAINT:
      PaintTime(window);
      return 0;
#endif
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  WNDCLASSW type{};
  type.lpfnWndProc = WindowProcedure;
  type.hInstance = instance;
  type.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  type.lpszClassName = L"MinimalStrip";
  if (!RegisterClassW(&type)) return 1;
  HWND window = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE,
                                type.lpszClassName, Name, WS_POPUP | WS_VISIBLE, Left, 768 - Height,
                                Width, Height, nullptr, nullptr, instance, nullptr);
  if (window == nullptr) return 1;
#ifdef PEEKSTRIP_BENCH_RESTING
  SetTimer(window, TickTimer, ToNextSecond(), nullptr);
  SetTimer(window, TopMostTimer, TopMostMs, nullptr);
#else
  SetTimer(window, TickTimer, PollMs, nullptr);
#endif
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
  return 0;
}
