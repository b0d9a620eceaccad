/*
 * Draws a caption in the control's area, aligned at the top, and signals a change only when the
 * text differs.
 */
#include "platform/wayland/WaylandLabel.h"

namespace wayland {

WaylandLabel::WaylandLabel(const toolkit::ControlLayout& layout,
                           const toolkit::ControlProperties& properties, ControlHost& host,
                           toolkit::Rgb formBack)
    : WaylandControl(layout, properties, host),
      caption_(layout.caption),
      alignment_(layout.alignment),
      transparent_(layout.transparent),
      formBack_(formBack) {}

void WaylandLabel::SetCaption(std::string_view text) {
  if (text == caption_) return;
  caption_ = text;
  Changed();
}

void WaylandLabel::Paint(SurfacePainter& painter) const {
  // A transparent label skips the fill, so whatever was painted there before shows through around
  // the letters.
  if (!transparent_) painter.Fill(Area(), formBack_);
  painter.Text(caption_, Area(), alignment_, SurfacePainter::Vertical::Top, FontSize(),
               toolkit::ResolveColour(toolkit::SystemColour(toolkit::COLOR_BTNTEXT)));
}

}  // namespace wayland
