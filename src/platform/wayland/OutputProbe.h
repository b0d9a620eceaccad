#pragma once

#include <wayland-client.h>

#include "platform/wayland/WaylandConnection.h"
#include "platform/wayland/WaylandGeometry.h"

namespace wayland {

// The output the compositor puts a new layer surface on, its width in surface pixels and the
// scale it wants buffers at there.
struct ChosenOutput {
  wl_output* output = nullptr;  // null when the compositor never said
  int width = 0;
  DeviceScale scale;
};

// Asks the compositor by showing it a layer surface that spans the top edge of `on`, or of the
// output it chooses when that is null, one transparent row high, that takes no input, and taking it
// away again: its configure gives the width, its entering an output the output, its preferred scale
// the scale. Raises ToolkitFailure when the compositor closes the surface.
ChosenOutput ProbeOutput(const WaylandConnection& connection, wl_output* on = nullptr);

}  // namespace wayland
