/*
 * Shows a short-lived layer surface and collects what the listeners write into one Answers on the
 * stack. There are two bounded waits: first for the configure that gives the width, then, with a
 * buffer attached, for the output the surface enters. The proxies are destroyed before the
 * function returns or raises its error, so no listener is left with a pointer to Answers. A
 * missing configure is an error, but a missing enter or preferred scale falls back to other
 * sources.
 */
#include "platform/wayland/OutputProbe.h"

#include "platform/wayland/BufferPool.h"
#include "platform/wayland/protocols/fractional-scale.h"
#include "platform/wayland/protocols/layer-shell.h"
#include "toolkit/kit/Error.h"

namespace wayland {
namespace {

// What the compositor says of the probe while it is shown.
struct Answers {
  bool configured = false;
  bool closed = false;
  std::uint32_t width = 0;
  wl_output* entered = nullptr;
  std::uint32_t preferred120 = 0;
};

void OnConfigure(void* data, zwlr_layer_surface_v1* surface, std::uint32_t serial,
                 std::uint32_t width, std::uint32_t) {
  auto& answers = *static_cast<Answers*>(data);
  // The configure has to be acknowledged before a buffer is committed, or the compositor raises a
  // protocol error.
  zwlr_layer_surface_v1_ack_configure(surface, serial);
  answers.configured = true;
  answers.width = width;
}
void OnClosed(void* data, zwlr_layer_surface_v1*) {
  static_cast<Answers*>(data)->closed = true;
}
constexpr zwlr_layer_surface_v1_listener LayerListener{OnConfigure, OnClosed};

void OnEnter(void* data, wl_surface*, wl_output* output) {
  auto& answers = *static_cast<Answers*>(data);
  // The first output entered counts, even if the surface enters another one later.
  if (answers.entered == nullptr) answers.entered = output;
}
void OnLeave(void*, wl_surface*, wl_output*) {}
constexpr wl_surface_listener SurfaceListener{OnEnter, OnLeave};

void OnPreferredScale(void* data, wp_fractional_scale_v1*, std::uint32_t scale) {
  static_cast<Answers*>(data)->preferred120 = scale;
}
constexpr wp_fractional_scale_v1_listener ScaleListener{OnPreferredScale};

// Enough round trips for the answers that come at once, bounded for those that never come.
constexpr int MaxRoundtrips = 4;

}  // namespace

ChosenOutput ProbeOutput(const WaylandConnection& connection, wl_output* on) {
  Answers answers;
  wl_surface* surface = wl_compositor_create_surface(connection.Compositor());
  wl_surface_add_listener(surface, &SurfaceListener, &answers);
  wl_region* nothing = wl_compositor_create_region(connection.Compositor());
  // An empty input region lets pointer events pass to whatever lies below.
  wl_surface_set_input_region(surface, nothing);
  wl_region_destroy(nothing);
  wp_fractional_scale_v1* fractional = nullptr;
  if (connection.FractionalScale() != nullptr) {
    fractional =
        wp_fractional_scale_manager_v1_get_fractional_scale(connection.FractionalScale(), surface);
    wp_fractional_scale_v1_add_listener(fractional, &ScaleListener, &answers);
  }
  zwlr_layer_surface_v1* layer = zwlr_layer_shell_v1_get_layer_surface(
      connection.LayerShell(), surface, on, ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY, "peekstrip");
  zwlr_layer_surface_v1_add_listener(layer, &LayerListener, &answers);
  zwlr_layer_surface_v1_set_anchor(layer, ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP |
                                              ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT |
                                              ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT);
  // Width 0 with both sides anchored leaves the width to the compositor, which sends it in the
  // configure.
  zwlr_layer_surface_v1_set_size(layer, 0, 1);
  // With -1 the row is not moved aside for the space other surfaces reserve.
  zwlr_layer_surface_v1_set_exclusive_zone(layer, -1);
  zwlr_layer_surface_v1_set_keyboard_interactivity(layer, 0);
  // This first commit carries no buffer: the layer shell allows one only after the configure.
  wl_surface_commit(surface);
  for (int i = 0; i < MaxRoundtrips && !answers.configured && !answers.closed; ++i) {
    connection.Roundtrip();
  }

  std::unique_ptr<ShmBuffer> row;
  if (answers.configured && answers.width > 0 && !answers.closed) {
    // Shown for a moment, so that it enters its output: a row of transparent pixels.
    row = std::make_unique<ShmBuffer>(*connection.Shm(),
                                      BufferSize{static_cast<int>(answers.width), 1});
    wl_surface_attach(surface, row->buffer, 0, 0);
    wl_surface_commit(surface);
    for (int i = 0; i < MaxRoundtrips && answers.entered == nullptr && !answers.closed; ++i) {
      connection.Roundtrip();
    }
  }
  // The layer role goes before its wl_surface, and the pixels go last because the surface uses
  // them until then.
  zwlr_layer_surface_v1_destroy(layer);
  if (fractional != nullptr) wp_fractional_scale_v1_destroy(fractional);
  wl_surface_destroy(surface);
  row.reset();

  if (answers.closed || !answers.configured || answers.width == 0) {
    throw toolkit::ToolkitError(toolkit::ErrorKind::ToolkitFailure,
                                "the compositor gives the strip no output");
  }
  ChosenOutput chosen;
  chosen.width = static_cast<int>(answers.width);
  chosen.output = answers.entered != nullptr ? answers.entered : on;
  // Scales count in 120ths: a preferred 180 is 1.5, and an output's whole scale of 2 becomes 240.
  // If the output is unknown, a single connected one still settles the scale; with several, the
  // default stays.
  if (answers.preferred120 > 0) {
    chosen.scale.per120 = static_cast<std::int32_t>(answers.preferred120);
  } else if (const Output* output = connection.Find(chosen.output)) {
    chosen.scale.per120 = output->scale * 120;
  } else if (connection.Outputs().size() == 1) {
    chosen.scale.per120 = connection.Outputs().front()->scale * 120;
  }
  return chosen;
}

}  // namespace wayland
