/*
 * Draws with a pen made for the one call, which must be out of the DC before it is deleted.
 */
#include "platform/win32/GdiLine.h"

namespace win32 {

void DrawLine(HDC dc, int x1, int y1, int x2, int y2, COLORREF colour) {
  HPEN pen = CreatePen(PS_SOLID, 1, colour);
  HGDIOBJ original = SelectObject(dc, pen);
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
  SelectObject(dc, original);
  DeleteObject(pen);
}

}  // namespace win32
