/*
 * Paints a push button and turns pointer events into clicks. Press arms the button, Drag lets it
 * look pushed in only while the pointer is over it, and Release disarms it and delivers the click
 * if the pointer is still inside. Two flags carry this: armed_ says that a press began here, and
 * sunken_ is the look Paint draws. A change of look, visibility or enabled state calls Changed();
 * setting the value it already has does not.
 */
#include "platform/wayland/WaylandButton.h"

namespace wayland {
namespace {

using toolkit::ResolveColour;
using toolkit::SystemColour;

// One ring of the edge: the colour of its top and left sides and of its bottom and right ones.
struct EdgeRing {
  std::uint32_t topLeft;
  std::uint32_t bottomRight;
};

// Outer ring first. Raised, light falls on the top-left; pushed in, the shading turns round.
constexpr EdgeRing RaisedEdge[] = {
    {SystemColour(toolkit::COLOR_3DHIGHLIGHT), SystemColour(toolkit::COLOR_3DDKSHADOW)},
    {SystemColour(toolkit::COLOR_3DLIGHT), SystemColour(toolkit::COLOR_BTNSHADOW)}};
constexpr EdgeRing SunkenEdge[] = {
    {SystemColour(toolkit::COLOR_3DDKSHADOW), SystemColour(toolkit::COLOR_3DHIGHLIGHT)},
    {SystemColour(toolkit::COLOR_BTNSHADOW), SystemColour(toolkit::COLOR_3DLIGHT)}};

}  // namespace

WaylandButton::WaylandButton(const toolkit::ControlLayout& layout,
                             const toolkit::ControlProperties& properties, ControlHost& host,
                             toolkit::HandlerDelivery& delivery)
    : WaylandControl(layout, properties, host),
      caption_(layout.caption),
      face_(ResolveColour(layout.graphicalStyle ? layout.backColour
                                                : SystemColour(toolkit::COLOR_BTNFACE))),
      delivery_(delivery) {}

void WaylandButton::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  // Hiding drops a press in progress, so the Release that follows delivers no click.
  if (!visible_) armed_ = sunken_ = false;
  Changed();
}

void WaylandButton::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (!enabled_) armed_ = sunken_ = false;
  Changed();
}

void WaylandButton::Paint(SurfacePainter& painter) const {
  if (!visible_) return;
  const PixelRect area = Area();
  painter.Fill(area, face_);
  // Lines leave out their last point, so each corner is painted once.
  const EdgeRing* rings = sunken_ ? SunkenEdge : RaisedEdge;
  for (int i = 0; i < 2; ++i) {
    const int left = area.x + i;
    const int top = area.y + i;
    const int right = area.x + area.width - 1 - i;
    const int bottom = area.y + area.height - 1 - i;
    // A small button gets fewer rings: at width 3 the outer one runs from 0 to 2, but the inner
    // one would run from 1 to 1.
    if (right <= left || bottom <= top) break;
    const toolkit::Rgb light = ResolveColour(rings[i].topLeft);
    const toolkit::Rgb dark = ResolveColour(rings[i].bottomRight);
    painter.Line(left, top, right, top, light);
    painter.Line(left, top, left, bottom, light);
    painter.Line(right, top, right, bottom, dark);
    // The extra pixel takes this line into the bottom right corner, which the right side's line
    // left out.
    painter.Line(left, bottom, right + 1, bottom, dark);
  }
  // A pushed-in caption moves with the face.
  const int shift = sunken_ ? 1 : 0;
  // The box moves without changing size, so the centred caption shifts by exactly one pixel.
  const PixelRect captionArea{area.x + shift, area.y + shift, area.width, area.height};
  const auto textColour =
      SystemColour(enabled_ ? toolkit::COLOR_BTNTEXT : toolkit::COLOR_BTNSHADOW);
  painter.Text(caption_, captionArea, toolkit::Alignment::Center, SurfacePainter::Vertical::Centre,
               FontSize(), ResolveColour(textColour));
}

void WaylandButton::Press(int x, int y) {
  if (!Clickable() || !Area().Contains(x, y)) return;
  armed_ = true;
  SetSunken(true);
}

void WaylandButton::Drag(int x, int y) {
  // A drag that began elsewhere leaves the button as it is.
  if (armed_) SetSunken(Area().Contains(x, y));
}

void WaylandButton::Release(int x, int y) {
  if (!armed_) return;
  // The button is disarmed and raised again before the click is delivered, so a second Release
  // without a new Press does nothing.
  armed_ = false;
  SetSunken(false);
  if (Clickable() && Area().Contains(x, y)) delivery_.Deliver(Name(), "Click", onClick_);
}

void WaylandButton::SetSunken(bool sunken) {
  if (sunken == sunken_) return;
  sunken_ = sunken;
  Changed();
}

}  // namespace wayland
