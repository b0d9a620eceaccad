#include "toolkit/kit/DrawnLabel.h"

#include <iterator>
#include <utility>

#include "toolkit/kit/FormPainter.h"

namespace toolkit {

DrawnLabel::DrawnLabel(const ControlLayout& layout, const ControlProperties& properties,
                       ControlHost& host, Rgb formBack)
    : DrawnControl(layout, properties, host),
      caption_(layout.caption),
      mayShow_{layout.caption},
      alignment_(layout.alignment),
      transparent_(layout.transparent),
      formBack_(formBack) {}

void DrawnLabel::SetCaption(std::string_view text) {
  if (text == caption_) return;
  std::string before = std::exchange(caption_, std::string(text));
  Redraw();
  Host().CaptionChanged(*this, before);
}

void DrawnLabel::MayShow(std::vector<std::string> texts) {
  mayShow_.resize(1);
  mayShow_.insert(mayShow_.end(), std::make_move_iterator(texts.begin()),
                  std::make_move_iterator(texts.end()));
  // The fit repaints whatever text it moves.
  Host().TextRoomChanged();
}

void DrawnLabel::Paint(PixelPainter& painter) const {
  if (!transparent_) painter.Fill(Area(), formBack_);
  painter.Text(caption_, PlacedText(), 0, ResolveColour(SystemColour(COLOR_BTNTEXT)));
}

std::optional<TextRoom> DrawnLabel::Room(const ScreenMetrics& screen) const {
  // The box's own edges in image pixels, not its whole window pixels scaled: at a fractional
  // scale those would move each edge by up to half a window pixel.
  return TextRoom{BoxToImagePixels(Box(), screen.scalePer120), FontPixels(FontSize(), screen),
                  alignment_, mayShow_};
}

}  // namespace toolkit
