#include "toolkit/kit/DrawnButton.h"

#include "toolkit/kit/BevelPainter.h"
#include "toolkit/kit/FormPainter.h"

namespace toolkit {
namespace {

// A button's edge: a raised or sunken ring and the ring inside it.
constexpr int EdgeRings = 2;

}  // namespace

DrawnButton::DrawnButton(const ControlLayout& layout, const ControlProperties& properties,
                         ControlHost& host, HandlerDelivery& delivery)
    : DrawnControl(layout, properties, host),
      caption_(layout.caption),
      face_(ResolveColour(layout.graphicalStyle ? layout.backColour : SystemColour(COLOR_BTNFACE))),
      delivery_(delivery),
      press_([this] { Redraw(); }) {}

void DrawnButton::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  if (!visible_) press_.Cancel();
  Redraw();
  Host().VisibilityChanged(*this);
}

void DrawnButton::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (!enabled_) press_.Cancel();
  Redraw();
}

void DrawnButton::Paint(PixelPainter& painter) const {
  if (!visible_) return;
  const PixelRect area = Area();
  painter.Fill(area, face_);
  const std::size_t firstRing = press_.Sunken() ? SunkenEdgeRing : RaisedEdgeRing;
  const auto size = [&area] {
    return BevelArea{static_cast<float>(area.width), static_cast<float>(area.height)};
  };
  const auto line = [&](float x1, float y1, float x2, float y2, std::uint32_t colour) {
    painter.Line(area.x + static_cast<int>(x1), area.y + static_cast<int>(y1),
                 area.x + static_cast<int>(x2), area.y + static_cast<int>(y2),
                 ResolveColour(colour));
  };
  for (int i = 0; i < EdgeRings && 2 * i < area.width - 1 && 2 * i < area.height - 1; ++i) {
    PaintBevelRing(size, static_cast<float>(i), BevelRings[firstRing + i], line);
  }
  // A pushed-in caption moves with the face.
  const auto textColour = SystemColour(enabled_ ? COLOR_BTNTEXT : COLOR_BTNSHADOW);
  painter.Text(caption_, PlacedText(), press_.Sunken() ? 1 : 0, ResolveColour(textColour));
}

std::optional<TextRoom> DrawnButton::Room(const ScreenMetrics& screen) const {
  // The caption keeps inside the face the edge's rings leave.
  const PixelRect area = Area();
  const PixelRect face{area.x + EdgeRings, area.y + EdgeRings, area.width - 2 * EdgeRings,
                       area.height - 2 * EdgeRings};
  return TextRoom{ToImagePixels(face, screen.scalePer120),
                  FontPixels(FontSize(), screen),
                  Alignment::Center,
                  {caption_}};
}

void DrawnButton::Press(int x, int y) {
  press_.Press(Clickable(), Area().Contains(x, y));
}

void DrawnButton::Drag(int x, int y) {
  press_.Drag(Area().Contains(x, y));
}

void DrawnButton::Invoke() {
  if (Clickable()) delivery_.Deliver(Name(), "Click", onClick_);
}

void DrawnButton::Release(int x, int y) {
  // Whether the button is clickable is asked again here, since it may have been hidden or disabled
  // since the press.
  if (press_.Release(Clickable(), Area().Contains(x, y))) {
    delivery_.Deliver(Name(), "Click", onClick_);
  }
}

}  // namespace toolkit
