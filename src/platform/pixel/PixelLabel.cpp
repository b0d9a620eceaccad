/*
 * Draws a label from its stored caption and the box and area its base class keeps. SetCaption only
 * stores the text and asks the host for a redraw; the drawing itself happens in Paint.
 */
#include "platform/pixel/PixelLabel.h"

namespace pixel {

PixelLabel::PixelLabel(const toolkit::ControlLayout& layout,
                       const toolkit::ControlProperties& properties, ControlHost& host,
                       toolkit::Rgb formBack)
    : PixelControl(layout, properties, host),
      caption_(layout.caption),
      alignment_(layout.alignment),
      transparent_(layout.transparent),
      formBack_(formBack) {}

void PixelLabel::SetCaption(std::string_view text) {
  if (text == caption_) return;
  caption_ = text;
  Redraw();
}

void PixelLabel::Paint(toolkit::PixelPainter& painter) const {
  // The fill must come before the text, or it would cover it.
  if (!transparent_) painter.Fill(Area(), formBack_);
  painter.Text(caption_, Box(), alignment_, toolkit::VerticalPlace::Top, FontSize(),
               toolkit::ResolveColour(toolkit::SystemColour(toolkit::COLOR_BTNTEXT)));
}

}  // namespace pixel
