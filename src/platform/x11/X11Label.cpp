/*
 * Paints a caption from stored state: SetCaption replaces the text before it asks for a redraw,
 * and Paint reads it back.
 */
#include "platform/x11/X11Label.h"

namespace x11 {

X11Label::X11Label(const toolkit::ControlLayout& layout,
                   const toolkit::ControlProperties& properties, ControlHost& host,
                   toolkit::Rgb formBack)
    : X11Control(layout, properties, host),
      caption_(layout.caption),
      alignment_(layout.alignment),
      transparent_(layout.transparent),
      formBack_(formBack) {}

void X11Label::SetCaption(std::string_view text) {
  if (text == caption_) return;
  caption_ = text;
  Redraw();
}

void X11Label::Paint(FramePainter& painter) const {
  // The fill must come before the text, which it would otherwise cover.
  if (!transparent_) painter.Fill(Area(), formBack_);
  painter.Text(caption_, Area(), alignment_, FramePainter::Vertical::Top, FontSize(),
               toolkit::ResolveColour(toolkit::SystemColour(toolkit::COLOR_BTNTEXT)));
}

}  // namespace x11
