/*
 * Loads the theme's arrow once, in the constructor, and hands it to a pointer whenever ShowOn is
 * called. The constructor stops at the first step that fails and makes the surface only after the
 * buffer is found, so a non-null surface_ tells ShowOn that there is something to show. The image
 * size stays in buffer pixels, while the hotspot is kept in surface pixels.
 */
#include "platform/wayland/CursorImage.h"

#include <cstdlib>

namespace wayland {
namespace {

constexpr int DefaultSize = 24;

int ThemeSize() {
  const char* text = std::getenv("XCURSOR_SIZE");
  if (text == nullptr) return DefaultSize;
  char* end = nullptr;
  // Empty text, trailing characters as in "24px" and numbers too large for a long all end in the
  // default.
  const long size = std::strtol(text, &end, 10);
  return end != text && *end == '\0' && size > 0 && size <= 512 ? static_cast<int>(size)
                                                                : DefaultSize;
}

}  // namespace

CursorImage::CursorImage(wl_compositor& compositor, wl_shm& shm, DeviceScale scale) {
  // Buffer scales are whole: a fractional output gets the next whole size, which the compositor
  // scales down.
  const int whole = (scale.per120 + 119) / 120;
  // A scale of 150 per 120 makes `whole` 269 / 120 = 2, so the default size loads at 48.
  theme_ = wl_cursor_theme_load(std::getenv("XCURSOR_THEME"), ThemeSize() * whole, &shm);
  if (theme_ == nullptr) return;
  wl_cursor* cursor = wl_cursor_theme_get_cursor(theme_, "left_ptr");
  if (cursor == nullptr) cursor = wl_cursor_theme_get_cursor(theme_, "default");
  if (cursor == nullptr || cursor->image_count == 0) return;
  wl_cursor_image* image = cursor->images[0];
  buffer_ = wl_cursor_image_get_buffer(image);
  if (buffer_ == nullptr) return;
  surface_ = wl_compositor_create_surface(&compositor);
  wl_surface_set_buffer_scale(surface_, whole);
  width_ = static_cast<std::int32_t>(image->width);
  height_ = static_cast<std::int32_t>(image->height);
  // The pointer takes the hotspot in surface pixels: 9 in the image at scale 2 becomes 4.
  hotspotX_ = static_cast<int>(image->hotspot_x) / whole;
  hotspotY_ = static_cast<int>(image->hotspot_y) / whole;
}

CursorImage::~CursorImage() {
  if (surface_ != nullptr) wl_surface_destroy(surface_);
  if (theme_ != nullptr) wl_cursor_theme_destroy(theme_);
}

void CursorImage::ShowOn(wl_pointer& pointer, std::uint32_t serial) const {
  if (surface_ == nullptr) return;
  wl_pointer_set_cursor(&pointer, serial, surface_, hotspotX_, hotspotY_);
  // The image goes on the surface once it is the cursor's.
  wl_surface_attach(surface_, buffer_, 0, 0);
  wl_surface_damage_buffer(surface_, 0, 0, width_, height_);
  wl_surface_commit(surface_);
}

}  // namespace wayland
