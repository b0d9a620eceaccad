#include "toolkit/kit/DrawnLabel.h"

#include <utility>

namespace toolkit {

DrawnLabel::DrawnLabel(const ControlLayout& layout, const ControlProperties& properties,
                       ControlHost& host, Rgb formBack)
    : DrawnControl(layout, properties, host),
      caption_(layout.caption),
      alignment_(layout.alignment),
      transparent_(layout.transparent),
      formBack_(formBack) {}

void DrawnLabel::SetCaption(std::string_view text) {
  if (text == caption_) return;
  std::string before = std::exchange(caption_, std::string(text));
  Redraw();
  Host().CaptionChanged(*this, before);
}

void DrawnLabel::Paint(PixelPainter& painter) const {
  if (!transparent_) painter.Fill(Area(), formBack_);
  painter.Text(caption_, Box(), alignment_, VerticalPlace::Top, FontSize(),
               ResolveColour(SystemColour(COLOR_BTNTEXT)));
}

}  // namespace toolkit
