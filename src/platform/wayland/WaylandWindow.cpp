#include "platform/wayland/WaylandWindow.h"

#include <cstring>

#include "platform/wayland/protocols/layer-shell.h"
#include "platform/wayland/protocols/viewporter.h"
#include "toolkit/kit/Error.h"

namespace wayland {
namespace {

// A first configure comes at once; a compositor that sends none within these gives no surface.
constexpr int MaxConfigureRoundtrips = 4;

}  // namespace

WaylandWindow::WaylandWindow(const WaylandConnection& connection, toolkit::DriverEventQueue& queue,
                             const toolkit::PixelRect& place)
    : connection_(connection), queue_(queue), place_(place) {}

void WaylandWindow::Place(const toolkit::PixelRect& place) {
  placeChanged_ = placeChanged_ || place.x != place_.x || place.y != place_.y;
  sizeChanged_ = sizeChanged_ || place.width != place_.width || place.height != place_.height;
  place_ = place;
}

void WaylandWindow::Present(const toolkit::FormImage& image, const toolkit::PixelRect& area,
                            DeviceScale scale) {
  if (image.Width() != image_.Width() || image.Height() != image_.Height()) {
    image_ = image;
  } else {
    image_.CopyFrom(image, area);
  }
  imageScale_ = scale;
  frameChanged_ = true;
}

void WaylandWindow::Show(wl_output* output) {
  shown_ = true;
  if (surface_ != nullptr) return;
  surface_ = wl_compositor_create_surface(connection_.Compositor());
  output_ = output;
  layer_ = zwlr_layer_shell_v1_get_layer_surface(connection_.LayerShell(), surface_, output,
                                                 ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY, "peekstrip");
  static constexpr zwlr_layer_surface_v1_listener listener{OnConfigure, OnClosed};
  zwlr_layer_surface_v1_add_listener(layer_, &listener, this);
  zwlr_layer_surface_v1_set_anchor(
      layer_, ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT);
  zwlr_layer_surface_v1_set_exclusive_zone(layer_, -1);
  zwlr_layer_surface_v1_set_keyboard_interactivity(layer_, 0);
  buffers_ = std::make_unique<BufferPool>(*connection_.Shm());
  ApplyScale();
  // The first commit carries the role's state and no buffer; the compositor answers it with a
  // configure, and the frame follows in the next.
  zwlr_layer_surface_v1_set_size(layer_, static_cast<std::uint32_t>(place_.width),
                                 static_cast<std::uint32_t>(place_.height));
  zwlr_layer_surface_v1_set_margin(layer_, place_.y, 0, 0, place_.x);
  places_.Start({place_.x, place_.y});
  placeChanged_ = false;
  frameChanged_ = !image_.Bounds().Empty();
  wl_surface_commit(surface_);
  for (int i = 0; i < MaxConfigureRoundtrips && !configured_ && surface_ != nullptr; ++i) {
    connection_.Roundtrip();
  }
  if (!configured_) {
    throw toolkit::ToolkitError(toolkit::ErrorKind::ToolkitFailure,
                                "the compositor does not show the window");
  }
}

void WaylandWindow::ApplyScale() {
  if (!imageScale_.Whole() && connection_.Viewporter() != nullptr) {
    wl_surface_set_buffer_scale(surface_, 1);
    if (viewport_ == nullptr) {
      viewport_ = wp_viewporter_get_viewport(connection_.Viewporter(), surface_);
    }
  } else {
    if (viewport_ != nullptr) wp_viewport_destroy(viewport_);
    viewport_ = nullptr;
    wl_surface_set_buffer_scale(surface_, imageScale_.Whole() ? imageScale_.per120 / 120 : 1);
  }
  // The viewport's destination goes with the size.
  sizeChanged_ = true;
  surfaceScale_ = imageScale_;
}

void WaylandWindow::DestroySurface() {
  if (surface_ == nullptr) return;
  if (viewport_ != nullptr) wp_viewport_destroy(viewport_);
  for (void* sync : places_.Forget()) wl_callback_destroy(static_cast<wl_callback*>(sync));
  zwlr_layer_surface_v1_destroy(layer_);
  wl_surface_destroy(surface_);
  buffers_.reset();
  viewport_ = nullptr;
  layer_ = nullptr;
  surface_ = nullptr;
  output_ = nullptr;
  configured_ = false;
}

void WaylandWindow::Commit() {
  if (surface_ == nullptr || !configured_) return;
  bool commit = false;
  const bool moved = placeChanged_;
  // The scale goes with the frame drawn at it, never ahead of it: a whole buffer scale needs a
  // buffer of a multiple of it.
  if (frameChanged_ && surfaceScale_ != imageScale_) ApplyScale();
  if (placeChanged_) {
    zwlr_layer_surface_v1_set_margin(layer_, place_.y, 0, 0, place_.x);
    placeChanged_ = false;
    commit = true;
  }
  if (sizeChanged_) {
    zwlr_layer_surface_v1_set_size(layer_, static_cast<std::uint32_t>(place_.width),
                                   static_cast<std::uint32_t>(place_.height));
    if (viewport_ != nullptr) wp_viewport_set_destination(viewport_, place_.width, place_.height);
    sizeChanged_ = false;
    commit = true;
  }
  if (frameChanged_) {
    // With both buffers still on screen the frame waits for the compositor to release one.
    if (ShmBuffer* buffer = buffers_->Acquire({image_.Width(), image_.Height()})) {
      std::memcpy(buffer->pixels, image_.Row(0), buffer->size.Bytes());
      wl_surface_attach(surface_, buffer->buffer, 0, 0);
      wl_surface_damage_buffer(surface_, 0, 0, buffer->size.width, buffer->size.height);
      buffer->held = true;
      frameChanged_ = false;
      commit = true;
    }
  }
  if (!commit) return;
  wl_surface_commit(surface_);
  if (moved) {
    static constexpr wl_callback_listener listener{OnPlaced};
    wl_callback* sync = wl_display_sync(connection_.Display());
    wl_callback_add_listener(sync, &listener, this);
    places_.Committed(sync, {place_.x, place_.y});
  }
}

void WaylandWindow::OnConfigure(void* data, zwlr_layer_surface_v1* layer, std::uint32_t serial,
                                std::uint32_t, std::uint32_t) {
  auto& window = *static_cast<WaylandWindow*>(data);
  window.queue_.Push([](toolkit::DriverEvents& events) { events.EventArrived(); });
  // The size is always the window's own: it is anchored to no two opposite edges.
  zwlr_layer_surface_v1_ack_configure(layer, serial);
  window.configured_ = true;
}

void WaylandWindow::OnPlaced(void* data, wl_callback* sync, std::uint32_t) {
  static_cast<WaylandWindow*>(data)->places_.Answered(sync);
  wl_callback_destroy(sync);
}

void WaylandWindow::OnClosed(void* data, zwlr_layer_surface_v1*) {
  // Its output went away, most likely: the window comes back on the one the compositor offers
  // once the outputs have settled, as it follows a change of its own output.
  auto& window = *static_cast<WaylandWindow*>(data);
  window.DestroySurface();
  window.queue_.Push([](toolkit::DriverEvents& events) {
    events.EventArrived();
    events.ScreenChanged();
  });
}

}  // namespace wayland
