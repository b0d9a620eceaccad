#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <string>
#include <vector>

namespace wayland {

// The globals a compositor offers, as one roundtrip lists them, for the test tools to bind what
// they use. The bound objects outlive it.
class Registry {
 public:
  explicit Registry(wl_display* display);
  ~Registry();
  Registry(const Registry&) = delete;
  Registry& operator=(const Registry&) = delete;

  // The first global of `interface`, at `version` or the compositor's own where that is lower;
  // nullptr where the compositor offers none.
  template <class Proxy>
  Proxy* Bind(const wl_interface& interface, std::uint32_t version) const {
    return static_cast<Proxy*>(BindFirst(interface, version));
  }

 private:
  struct Global {
    std::uint32_t name;
    std::string interface;
    std::uint32_t version;
  };

  static void OnGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                       std::uint32_t version);
  static void OnGlobalRemove(void* data, wl_registry* registry, std::uint32_t name);
  void* BindFirst(const wl_interface& interface, std::uint32_t version) const;

  wl_registry* registry_;
  std::vector<Global> globals_;
};

}  // namespace wayland
