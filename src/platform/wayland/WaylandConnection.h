#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "toolkit/AppInfo.h"

struct zwlr_layer_shell_v1;
struct wp_viewporter;
struct wp_fractional_scale_manager_v1;

namespace wayland {

class WaylandConnection;

// An output the compositor announced, with the scale it asks of buffers shown on it.
struct Output {
  wl_output* output = nullptr;
  std::uint32_t name = 0;  // the registry's
  std::int32_t scale = 1;
  const WaylandConnection* connection = nullptr;  // that announced it
};

// The one connection to the compositor and the globals the backend binds: the layer shell it
// cannot do without, and viewporter and fractional scaling where offered.
class WaylandConnection {
 public:
  // The compositor WAYLAND_DISPLAY names, when there is one, with or without the layer shell
  // (LayerShell() says); null otherwise. Without WAYLAND_DISPLAY there is none: libwayland's
  // default name is not tried, so an X session with a stray socket stays on X.
  static std::unique_ptr<WaylandConnection> Open(const toolkit::AppInfo& app);
  ~WaylandConnection();
  WaylandConnection(const WaylandConnection&) = delete;
  WaylandConnection& operator=(const WaylandConnection&) = delete;

  wl_display* Display() const { return display_; }
  wl_compositor* Compositor() const { return compositor_; }
  wl_shm* Shm() const { return shm_; }
  zwlr_layer_shell_v1* LayerShell() const { return layerShell_; }
  wl_seat* Seat() const { return seat_; }
  // What the seat has (WL_SEAT_CAPABILITY_POINTER, ...), as it last said; `changed` runs each
  // time it says again. The seat speaks first when it is bound, before anyone could listen.
  std::uint32_t SeatCapabilities() const { return seatCapabilities_; }
  void OnSeatCapabilities(std::function<void()> changed) { seatChanged_ = std::move(changed); }
  wp_viewporter* Viewporter() const { return viewporter_; }
  wp_fractional_scale_manager_v1* FractionalScale() const { return fractionalScale_; }
  const std::vector<std::unique_ptr<Output>>& Outputs() const { return outputs_; }
  const Output* Find(const wl_output* output) const;
  // `changed` runs when an output comes, goes, or has said all of a change of its mode, scale
  // or place.
  void OnOutputsChanged(std::function<void()> changed) { outputsChanged_ = std::move(changed); }

  // Waits until the compositor has handled every request sent so far and its answers are
  // dispatched.
  void Roundtrip() const;
  // A connection that failed cannot be recovered: one line on stderr, status 1, at once.
  [[noreturn]] void Lost() const;

 private:
  WaylandConnection(const toolkit::AppInfo& app, wl_display* display);
  static void OnGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                       std::uint32_t version);
  static void OnGlobalRemove(void* data, wl_registry* registry, std::uint32_t name);
  static void OnSeatCapabilities(void* data, wl_seat* seat, std::uint32_t capabilities);
  static void OnOutputDone(void* data, wl_output* output);
  void OutputsChanged() const;

  const char* exeName_;
  wl_display* display_;
  wl_registry* registry_ = nullptr;
  wl_compositor* compositor_ = nullptr;
  wl_shm* shm_ = nullptr;
  zwlr_layer_shell_v1* layerShell_ = nullptr;
  wl_seat* seat_ = nullptr;
  std::uint32_t seatCapabilities_ = 0;
  std::function<void()> seatChanged_;
  wp_viewporter* viewporter_ = nullptr;
  wp_fractional_scale_manager_v1* fractionalScale_ = nullptr;
  std::vector<std::unique_ptr<Output>> outputs_;
  std::function<void()> outputsChanged_;
};

}  // namespace wayland
