/*
 * Supplies shared-memory pixel buffers that the compositor and pixman both access without copying.
 * Acquire hands out a buffer that is not held, or makes one while fewer than Count of that size
 * exist. The compositor's release event clears the held flag, which makes the buffer available
 * again; Acquire does not set the flag itself.
 */
#include "platform/wayland/BufferPool.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "toolkit/kit/Error.h"

namespace wayland {
namespace {

using toolkit::ErrorKind;
using toolkit::ToolkitError;

void OnRelease(void* data, wl_buffer*) {
  static_cast<ShmBuffer*>(data)->held = false;
}
constexpr wl_buffer_listener ReleaseListener{OnRelease};

[[noreturn]] void Fail(const char* what) {
  throw ToolkitError(ErrorKind::ToolkitFailure,
                     std::string(what) + " for a surface buffer: " + std::strerror(errno));
}

}  // namespace

ShmBuffer::ShmBuffer(wl_shm& shm, BufferSize bufferSize) : size(bufferSize) {
  const int fd = memfd_create("peekstrip", MFD_CLOEXEC);
  if (fd < 0) Fail("no shared memory");
  if (ftruncate(fd, static_cast<off_t>(size.Bytes())) < 0) {
    close(fd);
    Fail("no room");
  }
  pixels = mmap(nullptr, size.Bytes(), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  // A throwing constructor never reaches the destructor, so the descriptor has to be closed here.
  if (pixels == MAP_FAILED) {
    close(fd);
    Fail("no mapping");
  }
  wl_shm_pool* pool = wl_shm_create_pool(&shm, fd, static_cast<std::int32_t>(size.Bytes()));
  buffer = wl_shm_pool_create_buffer(pool, 0, size.width, size.height, size.Stride(),
                                     WL_SHM_FORMAT_XRGB8888);
  // The buffer keeps the memory; the pool and the descriptor are not needed any more.
  wl_shm_pool_destroy(pool);
  close(fd);
  // The listener keeps this address, so the object must not move; the pool holds it through a
  // unique_ptr, which stays valid when the vector grows.
  wl_buffer_add_listener(buffer, &ReleaseListener, this);
  image = pixman_image_create_bits(PIXMAN_x8r8g8b8, size.width, size.height,
                                   static_cast<std::uint32_t*>(pixels), size.Stride());
}

ShmBuffer::~ShmBuffer() {
  // The image and the buffer both refer to the mapping, so it is unmapped last.
  pixman_image_unref(image);
  wl_buffer_destroy(buffer);
  munmap(pixels, size.Bytes());
}

ShmBuffer* BufferPool::Acquire(BufferSize size) {
  // Buffers of another size go only once released, as the compositor may still be reading a held
  // one. Those left over are dropped by a later call.
  std::erase_if(buffers_,
                [&](const auto& buffer) { return !buffer->held && buffer->size != size; });
  std::size_t ofSize = 0;
  for (const auto& buffer : buffers_) {
    if (buffer->size != size) continue;
    if (!buffer->held) return buffer.get();
    ++ofSize;
  }
  // Null means that every buffer of this size is still held, and the caller has to wait for a
  // release.
  if (ofSize >= Count) return nullptr;
  if (size.width < 1 || size.height < 1) {
    throw ToolkitError(ErrorKind::ToolkitFailure, "empty surface buffer");
  }
  buffers_.push_back(std::make_unique<ShmBuffer>(shm_, size));
  return buffers_.back().get();
}

}  // namespace wayland
