#pragma once

#include <pixman.h>
#include <wayland-client.h>

#include <memory>
#include <vector>

#include "platform/wayland/WaylandGeometry.h"

namespace wayland {

// One shared-memory buffer and the pixman image over its pixels. The compositor holds it from
// the commit that shows it until it releases it; meanwhile it must not be drawn into.
struct ShmBuffer {
  ShmBuffer(wl_shm& shm, BufferSize size);
  ~ShmBuffer();
  ShmBuffer(const ShmBuffer&) = delete;
  ShmBuffer& operator=(const ShmBuffer&) = delete;

  BufferSize size;
  void* pixels = nullptr;
  wl_buffer* buffer = nullptr;
  pixman_image_t* image = nullptr;
  bool held = false;  // by the compositor
};

// Two buffers a surface draws into in turn, reused from frame to frame.
class BufferPool {
 public:
  explicit BufferPool(wl_shm& shm) : shm_(shm) {}

  // A buffer of `size` the compositor does not hold, created on first use; null while the
  // compositor holds both, until it releases one. Buffers of another size go as soon as they
  // are free.
  ShmBuffer* Acquire(BufferSize size);

 private:
  static constexpr std::size_t Count = 2;

  wl_shm& shm_;
  std::vector<std::unique_ptr<ShmBuffer>> buffers_;
};

}  // namespace wayland
