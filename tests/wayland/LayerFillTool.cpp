// A layer-shell client that covers a rectangle at the top of the output in one colour, on the
// top layer, where panels and docks live: something for the strip to stay above.
//
// Usage: peekstrip_layer_fill WIDTH HEIGHT RRGGBB. It draws once and runs until it is ended or
// the compositor goes away; it prints "error" and why when the compositor offers no layer-shell.
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "Registry.h"
#include "platform/wayland/protocols/layer-shell.h"

namespace {

struct Client {
  wl_compositor* compositor = nullptr;
  wl_shm* shm = nullptr;
  zwlr_layer_shell_v1* layerShell = nullptr;
  wl_surface* surface = nullptr;
  wl_buffer* buffer = nullptr;
  int width = 0;
  int height = 0;
  std::uint32_t colour = 0;
  bool closed = false;
};

// One buffer of the whole rectangle in the colour, in shared memory.
wl_buffer* FilledBuffer(const Client& client) {
  const int stride = client.width * 4;
  const int size = stride * client.height;
  const int fd = memfd_create("peekstrip-layer-fill", MFD_CLOEXEC);
  if (fd < 0 || ftruncate(fd, size) != 0) return nullptr;
  void* pixels = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (pixels == MAP_FAILED) return nullptr;
  auto* words = static_cast<std::uint32_t*>(pixels);
  for (int i = 0; i < client.width * client.height; ++i) words[i] = 0xff000000 | client.colour;
  munmap(pixels, size);
  wl_shm_pool* pool = wl_shm_create_pool(client.shm, fd, size);
  wl_buffer* buffer = wl_shm_pool_create_buffer(pool, 0, client.width, client.height, stride,
                                                WL_SHM_FORMAT_XRGB8888);
  wl_shm_pool_destroy(pool);
  close(fd);
  return buffer;
}

void OnConfigure(void* data, zwlr_layer_surface_v1* layerSurface, std::uint32_t serial,
                 std::uint32_t, std::uint32_t) {
  auto* client = static_cast<Client*>(data);
  zwlr_layer_surface_v1_ack_configure(layerSurface, serial);
  if (client->buffer == nullptr) client->buffer = FilledBuffer(*client);
  wl_surface_attach(client->surface, client->buffer, 0, 0);
  wl_surface_damage(client->surface, 0, 0, client->width, client->height);
  wl_surface_commit(client->surface);
}

void OnClosed(void* data, zwlr_layer_surface_v1*) {
  static_cast<Client*>(data)->closed = true;
}

constexpr zwlr_layer_surface_v1_listener LayerSurfaceListener{OnConfigure, OnClosed};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s WIDTH HEIGHT RRGGBB\n", argv[0]);
    return 2;
  }
  Client client;
  client.width = std::atoi(argv[1]);
  client.height = std::atoi(argv[2]);
  client.colour = static_cast<std::uint32_t>(std::strtoul(argv[3], nullptr, 16));
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) {
    std::puts("error no compositor");
    return 1;
  }
  {
    const wayland::Registry registry(display);
    client.compositor = registry.Bind<wl_compositor>(wl_compositor_interface, 1);
    client.shm = registry.Bind<wl_shm>(wl_shm_interface, 1);
    client.layerShell = registry.Bind<zwlr_layer_shell_v1>(zwlr_layer_shell_v1_interface, 1);
  }
  if (client.compositor == nullptr || client.shm == nullptr || client.layerShell == nullptr) {
    std::puts("error the compositor offers no layer-shell");
    return 1;
  }
  client.surface = wl_compositor_create_surface(client.compositor);
  zwlr_layer_surface_v1* layerSurface =
      zwlr_layer_shell_v1_get_layer_surface(client.layerShell, client.surface, nullptr,
                                            ZWLR_LAYER_SHELL_V1_LAYER_TOP, "peekstrip-layer-fill");
  zwlr_layer_surface_v1_add_listener(layerSurface, &LayerSurfaceListener, &client);
  zwlr_layer_surface_v1_set_size(layerSurface, client.width, client.height);
  zwlr_layer_surface_v1_set_anchor(layerSurface, ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP);
  // It covers what is below it and pushes no window away.
  zwlr_layer_surface_v1_set_exclusive_zone(layerSurface, -1);
  wl_surface_commit(client.surface);
  while (!client.closed && wl_display_dispatch(display) != -1) {
  }
  return 0;
}
