#include "platform/wayland/WaylandScreen.h"

namespace wayland {

float WaylandScreen::Width() const {
  return static_cast<float>(output_.width) * TwipsPerPixelX();
}

}  // namespace wayland
