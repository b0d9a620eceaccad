/*
 * Holds the output in force, gives its width in twips and tells whether a newly chosen one
 * differs.
 */
#include "platform/wayland/WaylandScreen.h"

namespace wayland {

float WaylandScreen::Width() const {
  return static_cast<float>(output_.width) * TwipsPerPixelX();
}

bool WaylandScreen::Apply(const ChosenOutput& output) {
  const bool same = output.output == output_.output && output.width == output_.width &&
                    output.scale == output_.scale;
  output_ = output;
  return !same;
}

}  // namespace wayland
