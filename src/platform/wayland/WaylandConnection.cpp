/*
 * Connects to the display, binds the globals the backend uses, and keeps the list of outputs
 * current from registry events. Open makes the object, whose constructor runs two round trips in
 * which OnGlobal and the other listeners fill the members. Later events come through the same
 * listeners, which get the connection or an Output as their data pointer and pass changes on
 * through outputsChanged_ and seatChanged_ when those are set. A failed round trip ends the
 * program in Lost instead of returning to the caller.
 */
#include "platform/wayland/WaylandConnection.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/wayland/protocols/fractional-scale.h"
#include "platform/wayland/protocols/layer-shell.h"
#include "platform/wayland/protocols/viewporter.h"

namespace wayland {
namespace {

// The newest version of each interface the backend was written for.
constexpr std::uint32_t CompositorVersion = 4;  // damage in buffer pixels
constexpr std::uint32_t ShmVersion = 1;
constexpr std::uint32_t LayerShellVersion = 3;
constexpr std::uint32_t SeatVersion = 5;
constexpr std::uint32_t OutputVersion = 2;  // the scale

// Binds at the lower of the two versions. Asking for more than is offered is a protocol error, and
// a higher version than wanted could send events that have no handler here. With 4 wanted, an
// offer of 6 binds 4 and an offer of 3 binds 3.
template <class Proxy>
Proxy* Bind(wl_registry* registry, std::uint32_t name, const wl_interface& interface,
            std::uint32_t offered, std::uint32_t wanted) {
  return static_cast<Proxy*>(
      wl_registry_bind(registry, name, &interface, offered < wanted ? offered : wanted));
}

void OnOutputGeometry(void*, wl_output*, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                      std::int32_t, const char*, const char*, std::int32_t) {}
void OnOutputMode(void*, wl_output*, std::uint32_t, std::int32_t, std::int32_t, std::int32_t) {}
void OnOutputScale(void* data, wl_output*, std::int32_t factor) {
  // A factor below 1 cannot scale a buffer, so it counts as 1.
  static_cast<Output*>(data)->scale = factor > 0 ? factor : 1;
}
void OnSeatName(void*, wl_seat*, const char*) {}

}  // namespace

std::unique_ptr<WaylandConnection> WaylandConnection::Open(const toolkit::AppInfo& app) {
  const char* name = std::getenv("WAYLAND_DISPLAY");
  // Given null, wl_display_connect would try a default name, so an unset variable is turned away
  // first.
  if (name == nullptr || *name == '\0') return nullptr;
  wl_display* display = wl_display_connect(name);
  if (display == nullptr) return nullptr;
  std::unique_ptr<WaylandConnection> connection(new WaylandConnection(app, display));
  // Returning null here destroys the connection and with it everything already bound. Only the
  // compositor and shared memory are required; the other globals may be missing, and their
  // pointers then stay null.
  if (connection->compositor_ == nullptr || connection->shm_ == nullptr) return nullptr;
  return connection;
}

WaylandConnection::WaylandConnection(const toolkit::AppInfo& app, wl_display* display)
    : exeName_(app.exeName), display_(display) {
  // libwayland keeps the pointer to the listener, not a copy, so the listener has to outlive this
  // call.
  static constexpr wl_registry_listener listener{OnGlobal, OnGlobalRemove};
  registry_ = wl_display_get_registry(display_);
  wl_registry_add_listener(registry_, &listener, this);
  // The globals, then what the outputs say of themselves.
  Roundtrip();
  Roundtrip();
}

WaylandConnection::~WaylandConnection() {
  // Every proxy has to go before the display it belongs to is disconnected.
  for (const auto& output : outputs_) wl_output_destroy(output->output);
  if (fractionalScale_ != nullptr) wp_fractional_scale_manager_v1_destroy(fractionalScale_);
  if (viewporter_ != nullptr) wp_viewporter_destroy(viewporter_);
  if (seat_ != nullptr) wl_seat_destroy(seat_);
  if (layerShell_ != nullptr) zwlr_layer_shell_v1_destroy(layerShell_);
  if (shm_ != nullptr) wl_shm_destroy(shm_);
  if (compositor_ != nullptr) wl_compositor_destroy(compositor_);
  wl_registry_destroy(registry_);
  wl_display_disconnect(display_);
}

void WaylandConnection::OnGlobal(void* data, wl_registry* registry, std::uint32_t name,
                                 const char* interface, std::uint32_t version) {
  auto& self = *static_cast<WaylandConnection*>(data);
  const std::string_view kind = interface;
  // Apart from outputs, the first global of each kind is kept and later ones are ignored, so a
  // second seat is never bound.
  if (kind == wl_compositor_interface.name && self.compositor_ == nullptr) {
    self.compositor_ =
        Bind<wl_compositor>(registry, name, wl_compositor_interface, version, CompositorVersion);
  } else if (kind == wl_shm_interface.name && self.shm_ == nullptr) {
    self.shm_ = Bind<wl_shm>(registry, name, wl_shm_interface, version, ShmVersion);
  } else if (kind == zwlr_layer_shell_v1_interface.name && self.layerShell_ == nullptr) {
    self.layerShell_ = Bind<zwlr_layer_shell_v1>(registry, name, zwlr_layer_shell_v1_interface,
                                                 version, LayerShellVersion);
  } else if (kind == wl_seat_interface.name && self.seat_ == nullptr) {
    self.seat_ = Bind<wl_seat>(registry, name, wl_seat_interface, version, SeatVersion);
    static constexpr wl_seat_listener listener{OnSeatCapabilities, OnSeatName};
    wl_seat_add_listener(self.seat_, &listener, &self);
  } else if (kind == wp_viewporter_interface.name && self.viewporter_ == nullptr) {
    self.viewporter_ = Bind<wp_viewporter>(registry, name, wp_viewporter_interface, version, 1);
  } else if (kind == wp_fractional_scale_manager_v1_interface.name &&
             self.fractionalScale_ == nullptr) {
    self.fractionalScale_ = Bind<wp_fractional_scale_manager_v1>(
        registry, name, wp_fractional_scale_manager_v1_interface, version, 1);
  } else if (kind == wl_output_interface.name && version >= OutputVersion) {
    // An output offered at version 1 is left out, because it could not report its scale.
    auto output = std::make_unique<Output>();
    output->name = name;
    output->output = Bind<wl_output>(registry, name, wl_output_interface, version, OutputVersion);
    output->connection = &self;
    // The last two handlers can be null: their events came with version 4 of the interface, and
    // the output is bound at 2.
    static constexpr wl_output_listener listener{OnOutputGeometry, OnOutputMode, OnOutputDone,
                                                 OnOutputScale,    nullptr,      nullptr};
    // The listener holds the address of this Output, which stays the same when outputs_ grows
    // because the vector stores pointers.
    wl_output_add_listener(output->output, &listener, output.get());
    self.outputs_.push_back(std::move(output));
    self.OutputsChanged();
  }
}

// The compositor sends this after a batch of output properties, so the callback runs once for the
// batch, with the new scale already stored.
void WaylandConnection::OnOutputDone(void* data, wl_output*) {
  static_cast<Output*>(data)->connection->OutputsChanged();
}

void WaylandConnection::OutputsChanged() const {
  if (outputsChanged_) outputsChanged_();
}

void WaylandConnection::OnSeatCapabilities(void* data, wl_seat*, std::uint32_t capabilities) {
  auto& self = *static_cast<WaylandConnection*>(data);
  // The capabilities are stored first, so the callback already finds the new ones.
  self.seatCapabilities_ = capabilities;
  if (self.seatChanged_) self.seatChanged_();
}

void WaylandConnection::OnGlobalRemove(void* data, wl_registry*, std::uint32_t name) {
  auto& self = *static_cast<WaylandConnection*>(data);
  // The registry gives only the number of the global that went. It is looked up among the outputs
  // alone; the proxies of other globals stay until the destructor.
  const auto removed = std::erase_if(self.outputs_, [&](const auto& output) {
    if (output->name != name) return false;
    wl_output_destroy(output->output);
    return true;
  });
  // The callback runs after the entry is erased, so it sees the list without the output, whose
  // wl_output pointer is no longer valid.
  if (removed > 0) self.OutputsChanged();
}

const Output* WaylandConnection::Find(const wl_output* output) const {
  for (const auto& known : outputs_) {
    if (known->output == output) return known.get();
  }
  // This is also the answer for a null `output` or for one that has since been removed.
  return nullptr;
}

void WaylandConnection::Roundtrip() const {
  if (wl_display_roundtrip(display_) < 0) Lost();
}

void WaylandConnection::Lost() const {
  const int error = wl_display_get_error(display_);
  // EPROTO means the compositor rejected a request, so the message names the interface and its
  // error code. For other failures the error text is enough, and if the display recorded none,
  // EPIPE stands in for it.
  if (error == EPROTO) {
    const wl_interface* interface = nullptr;
    const std::uint32_t code = wl_display_get_protocol_error(display_, &interface, nullptr);
    std::fprintf(stderr, "%s: Wayland protocol error %u on %s\n", exeName_, code,
                 interface != nullptr ? interface->name : "the display");
  } else {
    std::fprintf(stderr, "%s: Wayland connection lost (%s)\n", exeName_,
                 std::strerror(error != 0 ? error : EPIPE));
  }
  // Nothing that would run at exit can talk to the compositor any more.
  std::_Exit(1);
}

}  // namespace wayland
