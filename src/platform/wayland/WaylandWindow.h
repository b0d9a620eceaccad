#pragma once

#include <wayland-client.h>

#include <memory>

#include "platform/wayland/BufferPool.h"
#include "platform/wayland/PlaceHistory.h"
#include "platform/wayland/WaylandConnection.h"
#include "platform/wayland/WaylandGeometry.h"
#include "toolkit/Driver.h"
#include "toolkit/kit/DriverEventQueue.h"

struct zwlr_layer_surface_v1;
struct wp_viewport;

namespace wayland {

// A window as a layer surface on the overlay layer: above every window, fullscreen ones included,
// anchored to the output's top-left corner and placed by its margins, so its left and top are
// exactly the window's. A top above the output's edge is a negative margin. It covers and
// reserves no space, and never takes the keyboard. Its place, its size and its frame change in
// the window at once, and reach the compositor together in the next commit.
class WaylandWindow {
 public:
  // Not shown: the surface is made by Show.
  WaylandWindow(const WaylandConnection& connection, toolkit::DriverEventQueue& queue,
                const toolkit::PixelRect& place);
  ~WaylandWindow() { DestroySurface(); }
  WaylandWindow(const WaylandWindow&) = delete;
  WaylandWindow& operator=(const WaylandWindow&) = delete;

  // In window (surface) pixels from the output's top-left.
  void Place(const toolkit::PixelRect& place);
  // The frame to show from the next commit on: `image`, drawn at `scale`, of which `area` is
  // new. The window keeps a copy, for a surface made again.
  void Present(const toolkit::FormImage& image, const toolkit::PixelRect& area, DeviceScale scale);
  // Makes the surface on `output` (none: the one the compositor chooses) where it has none, and
  // waits for its first configure. Raises ToolkitFailure when the compositor shows it nothing.
  void Show(wl_output* output);
  // Whether it was shown; it stays so when the compositor takes its surface away.
  bool Shown() const { return shown_; }
  // Whether it has a surface, made for `output`.
  bool StandsOn(const wl_output* output) const { return surface_ != nullptr && output_ == output; }
  // The surface goes; Show makes it again.
  void DestroySurface();
  // Sends what changed since the last call in one commit: the new place, and the new frame when
  // there is one and the compositor has released a buffer to draw it in.
  void Commit();

  const wl_surface* Surface() const { return surface_; }
  // Where the compositor had the surface when it sent the events read so far: the margins of
  // the last commit it has answered, which may be behind the last one made.
  toolkit::POINT ShownPlace() const { return places_.Known(); }

 private:
  // Buffers at `imageScale_` from the next commit on: a whole one through the surface's buffer
  // scale, any other through the viewport.
  void ApplyScale();
  static void OnConfigure(void* data, zwlr_layer_surface_v1* layer, std::uint32_t serial,
                          std::uint32_t width, std::uint32_t height);
  static void OnClosed(void* data, zwlr_layer_surface_v1* layer);
  static void OnPlaced(void* data, wl_callback* sync, std::uint32_t);

  const WaylandConnection& connection_;
  toolkit::DriverEventQueue& queue_;
  toolkit::PixelRect place_;
  toolkit::FormImage image_{0, 0, {0, 0, 0}};  // the frame as last presented
  DeviceScale imageScale_;                     // that it was drawn at
  PlaceHistory places_;
  bool shown_ = false;
  bool placeChanged_ = false;
  bool sizeChanged_ = false;
  bool frameChanged_ = false;
  bool configured_ = false;
  wl_surface* surface_ = nullptr;
  wl_output* output_ = nullptr;
  DeviceScale surfaceScale_;  // the scale its buffers are drawn at
  zwlr_layer_surface_v1* layer_ = nullptr;
  wp_viewport* viewport_ = nullptr;
  std::unique_ptr<BufferPool> buffers_;
};

}  // namespace wayland
