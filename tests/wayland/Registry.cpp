/*
 * Collects the globals announced while the constructor runs into one list, which later binds
 * search by interface name.
 */
#include "Registry.h"

#include <algorithm>

namespace wayland {

Registry::Registry(wl_display* display) : registry_(wl_display_get_registry(display)) {
  static constexpr wl_registry_listener Listener{OnGlobal, OnGlobalRemove};
  wl_registry_add_listener(registry_, &Listener, this);
  // Blocks until the server has sent its initial globals and OnGlobal has stored them; without it
  // the first bind would find an empty list.
  wl_display_roundtrip(display);
}

Registry::~Registry() {
  wl_registry_destroy(registry_);
}

void Registry::OnGlobal(void* data, wl_registry*, std::uint32_t name, const char* interface,
                        std::uint32_t version) {
  static_cast<Registry*>(data)->globals_.push_back({name, interface, version});
}

void Registry::OnGlobalRemove(void*, wl_registry*, std::uint32_t) {}

void* Registry::BindFirst(const wl_interface& interface, std::uint32_t version) const {
  for (const Global& global : globals_) {
    if (global.interface != interface.name) continue;
    // Binding above the advertised version is a protocol error: 4 wanted and 3 offered binds 3.
    return wl_registry_bind(registry_, global.name, &interface, std::min(version, global.version));
  }
  return nullptr;
}

}  // namespace wayland
