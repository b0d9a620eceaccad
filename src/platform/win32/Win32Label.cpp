/*
 * Draws a label's caption with GDI, keeping it both as given and as the UTF-16 text that DrawTextW
 * takes; a changed caption updates both and has the host invalidate the label's area.
 */
#include "platform/win32/Win32Label.h"

#include "platform/win32/Utf16.h"
#include "toolkit/kit/Colours.h"

namespace win32 {
namespace {

UINT DrawTextAlignment(toolkit::Alignment alignment) {
  switch (alignment) {
    case toolkit::Alignment::Right:
      return DT_RIGHT;
    case toolkit::Alignment::Center:
      return DT_CENTER;
    case toolkit::Alignment::Left:
      break;
  }
  // Left ends up here, as would a value outside the enumeration.
  return DT_LEFT;
}

}  // namespace

Win32Label::Win32Label(const toolkit::ControlLayout& layout,
                       const toolkit::ControlProperties& properties, ControlHost& host)
    : Win32Control(layout, properties, host),
      caption_(layout.caption),
      shown_(ToUtf16(layout.caption)),
      alignment_(DrawTextAlignment(layout.alignment)) {}

void Win32Label::SetCaption(std::string_view text) {
  if (text == caption_) return;
  caption_ = text;
  shown_ = ToUtf16(text);
  Host().Invalidate(Area());
}

void Win32Label::Paint(HDC dc) const {
  RECT area = Area();
  HGDIOBJ originalFont = SelectObject(dc, Host().FontAtPoints(Properties().FontSize()));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(static_cast<int>(toolkit::COLOR_BTNTEXT)));
  // Without DT_NOCLIP the text stays inside the label's rectangle.
  DrawTextW(dc, shown_.c_str(), static_cast<int>(shown_.size()), &area,
            alignment_ | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
  // The font goes back because the DC is the caller's; the transparent mode and the text colour
  // set above stay changed.
  SelectObject(dc, originalFont);
}

}  // namespace win32
