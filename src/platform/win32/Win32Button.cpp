/*
 * Turns mouse calls into a press state and paints the button from it. The form asks Takes first,
 * then calls Press, Track while the mouse is held, and Release or Cancel to end. These feed
 * press_, which is given a callback that invalidates the button's area, and Paint picks the raised
 * or sunken edge from it. Click is delivered from Release alone.
 */
#include "platform/win32/Win32Button.h"

#include "platform/win32/GdiLine.h"
#include "platform/win32/SystemColours.h"
#include "platform/win32/Utf16.h"
#include "toolkit/kit/BevelPainter.h"
#include "toolkit/kit/Colours.h"

namespace win32 {

// The callback keeps this, so the button must stay at one address for its whole life. Caption and
// face colour are fixed here.
Win32Button::Win32Button(const toolkit::ControlLayout& layout,
                         const toolkit::ControlProperties& properties, ControlHost& host)
    : Win32Control(layout, properties, host),
      caption_(ToUtf16(layout.caption)),
      face_(ToColorRef(layout.graphicalStyle ? layout.backColour
                                             : toolkit::SystemColour(toolkit::COLOR_BTNFACE))),
      press_([this] { Host().Invalidate(Area()); }) {}

void Win32Button::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  if (!visible_) press_.Cancel();
  Host().Invalidate(Area());
}

void Win32Button::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (!enabled_) press_.Cancel();
  Host().Invalidate(Area());
}

// PtInRect leaves out the right and bottom edges: an area from 10 to 50 takes x from 10 to 49.
bool Win32Button::Takes(POINT at) const {
  const RECT area = Area();
  return visible_ && enabled_ && PtInRect(&area, at);
}

void Win32Button::Press() {
  press_.Press(true, true);
}

void Win32Button::Track(POINT at) {
  const RECT area = Area();
  press_.Drag(PtInRect(&area, at) != FALSE);
}

void Win32Button::Release(POINT at) {
  const RECT area = Area();
  // Both flags are read again in case the button was hidden or disabled during the press. Delivery
  // comes last, so no member is touched after the handler.
  if (press_.Release(visible_ && enabled_, PtInRect(&area, at) != FALSE)) {
    Host().Deliver(Name(), "Click", onClick_);
  }
}

void Win32Button::Cancel() {
  press_.Cancel();
}

void Win32Button::Paint(HDC dc) const {
  if (!visible_) return;
  RECT area = Area();
  HBRUSH face = CreateSolidBrush(face_);
  FillRect(dc, &area, face);
  DeleteObject(face);
  const std::size_t firstRing = press_.Sunken() ? toolkit::SunkenEdgeRing : toolkit::RaisedEdgeRing;
  const auto size = [&area] {
    return toolkit::BevelArea{static_cast<float>(area.right - area.left),
                              static_cast<float>(area.bottom - area.top)};
  };
  // The bevel is computed from a size alone, so its coordinates start at 0 and the button's corner
  // is added here.
  const auto line = [&](float x1, float y1, float x2, float y2, std::uint32_t colour) {
    DrawLine(dc, area.left + static_cast<int>(x1), area.top + static_cast<int>(y1),
             area.left + static_cast<int>(x2), area.top + static_cast<int>(y2), ToColorRef(colour));
  };
  for (int i = 0; i < 2; ++i) {
    toolkit::PaintBevelRing(size, static_cast<float>(i), toolkit::BevelRings[firstRing + i], line);
  }
  // Pushed in, the caption moves with the face.
  if (press_.Sunken()) OffsetRect(&area, 1, 1);
  HGDIOBJ originalFont = SelectObject(dc, Host().FontAtPoints(Properties().FontSize()));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc,
               GetSysColor(enabled_ ? static_cast<int>(toolkit::COLOR_BTNTEXT) : COLOR_GRAYTEXT));
  // DT_VCENTER works only together with DT_SINGLELINE; DT_NOPREFIX draws an ampersand as it
  // stands.
  DrawTextW(dc, caption_.c_str(), static_cast<int>(caption_.size()), &area,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, originalFont);
}

}  // namespace win32
