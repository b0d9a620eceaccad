#include "platform/win32/Win32Button.h"

#include "platform/win32/SystemColours.h"
#include "platform/win32/Utf16.h"
#include "toolkit/kit/Colours.h"

namespace win32 {

Win32Button::Win32Button(const toolkit::ControlLayout& layout,
                         const toolkit::ControlProperties& properties, ControlHost& host)
    : Win32Control(layout, properties, host),
      caption_(ToUtf16(layout.caption)),
      face_(ToColorRef(layout.graphicalStyle ? layout.backColour
                                             : toolkit::SystemColour(toolkit::COLOR_BTNFACE))) {}

void Win32Button::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  if (!visible_) Cancel();
  Host().Invalidate(Area());
}

void Win32Button::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (!enabled_) Cancel();
  Host().Invalidate(Area());
}

bool Win32Button::Takes(POINT at) const {
  const RECT area = Area();
  return visible_ && enabled_ && PtInRect(&area, at);
}

void Win32Button::Press() {
  pressed_ = true;
  SetSunken(true);
}

void Win32Button::Track(POINT at) {
  if (!pressed_) return;
  const RECT area = Area();
  SetSunken(PtInRect(&area, at) != FALSE);
}

void Win32Button::Release(POINT at) {
  if (!pressed_) return;
  const bool clicked = Takes(at);
  Cancel();
  if (clicked) Host().Deliver(Name(), "Click", onClick_);
}

void Win32Button::Cancel() {
  pressed_ = false;
  SetSunken(false);
}

void Win32Button::SetSunken(bool sunken) {
  if (sunken == sunken_) return;
  sunken_ = sunken;
  Host().Invalidate(Area());
}

void Win32Button::Paint(HDC dc) const {
  if (!visible_) return;
  RECT area = Area();
  HBRUSH face = CreateSolidBrush(face_);
  FillRect(dc, &area, face);
  DeleteObject(face);
  DrawEdge(dc, &area, sunken_ ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
  // Pushed in, the caption moves with the face.
  if (sunken_) OffsetRect(&area, 1, 1);
  HGDIOBJ originalFont = SelectObject(dc, Host().FontAtPoints(Properties().FontSize()));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc,
               GetSysColor(enabled_ ? static_cast<int>(toolkit::COLOR_BTNTEXT) : COLOR_GRAYTEXT));
  DrawTextW(dc, caption_.c_str(), static_cast<int>(caption_.size()), &area,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, originalFont);
}

}  // namespace win32
