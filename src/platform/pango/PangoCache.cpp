/*
 * Holds pixman images, font descriptions, layouts and font references so that each is released
 * once. The types can only be moved, and a null pointer, or an empty ink map, marks an object with
 * nothing left to release. Recent relies on this when it overwrites its oldest entry by move
 * assignment.
 */
#include "platform/pango/PangoCache.h"

#include <pango/pango.h>
#include <pixman.h>

namespace pango {

Coverage::Coverage(const toolkit::PixelRect& box)
    : box_(box),
      // Pixman allocates the rows cleared, each a whole number of 32-bit words long.
      image_(pixman_image_create_bits(PIXMAN_a8, box.width, box.height, nullptr, 0)) {}

Coverage::~Coverage() {
  if (image_ != nullptr) pixman_image_unref(image_);
}

Coverage::Coverage(Coverage&& other) noexcept
    : box_(other.box_), image_(std::exchange(other.image_, nullptr)) {}

// The old image passes to `other` and is released when that object is destroyed.
Coverage& Coverage::operator=(Coverage&& other) noexcept {
  std::swap(box_, other.box_);
  std::swap(image_, other.image_);
  return *this;
}

// Row 0 is the top of the box, not the baseline. The stride is in bytes, hence the cast before the
// addition: a box 5 wide has rows 8 bytes apart, so row 2 starts at byte 16. Needs an image, so
// not for an empty coverage.
std::uint8_t* Coverage::Row(int y) {
  return reinterpret_cast<std::uint8_t*>(pixman_image_get_data(image_)) +
         static_cast<std::size_t>(y) * pixman_image_get_stride(image_);
}

Size::Size(double pixelSize, PangoFontDescription* font, int ascent, int descent)
    : pixelSize_(pixelSize), font_(font), ascent_(ascent), descent_(descent) {}

Size::~Size() {
  Release();
}

// The ink map is exchanged for an empty one because a moved-from map need not be empty, and keys
// left in it would be unreferenced a second time.
Size::Size(Size&& other) noexcept
    : pixelSize_(other.pixelSize_),
      font_(std::exchange(other.font_, nullptr)),
      ascent_(other.ascent_),
      descent_(other.descent_),
      figures_(std::move(other.figures_)),
      plainFigures_(other.plainFigures_),
      glyphInk_(std::exchange(other.glyphInk_, {})) {}

Size& Size::operator=(Size&& other) noexcept {
  // Without this, Release would free the description that is about to be kept.
  if (this == &other) return *this;
  Release();
  pixelSize_ = other.pixelSize_;
  font_ = std::exchange(other.font_, nullptr);
  ascent_ = other.ascent_;
  descent_ = other.descent_;
  figures_ = std::move(other.figures_);
  plainFigures_ = other.plainFigures_;
  glyphInk_ = std::exchange(other.glyphInk_, {});
  return *this;
}

void Size::Release() {
  if (font_ != nullptr) pango_font_description_free(font_);
  font_ = nullptr;
  // A font is kept once, with its first glyph; the map is ordered by font.
  PangoFont* last = nullptr;
  // With keys (A, 3), (A, 7), (B, 3), A and B are each unreferenced once, at their first key.
  for (const auto& [key, ink] : glyphInk_) {
    if (key.first != last) g_object_unref(key.first);
    last = key.first;
  }
  glyphInk_.clear();
}

const Size::GlyphInk* Size::InkOf(PangoFont* font, unsigned glyph) const {
  const auto found = glyphInk_.find({font, glyph});
  return found == glyphInk_.end() ? nullptr : &found->second;
}

const Size::GlyphInk& Size::KeepInk(PangoFont* font, unsigned glyph, const GlyphInk& ink) {
  // Glyph 0 is the lowest key a font can have, so this finds the font's first entry if it has one.
  // The reference must be taken only when there is none, to match Release. Ink already kept for
  // the glyph stays as it is, and the returned reference holds until the map is cleared.
  const auto first = glyphInk_.lower_bound({font, 0});
  if (first == glyphInk_.end() || first->first.first != font) g_object_ref(font);
  return glyphInk_.emplace(std::pair{font, glyph}, ink).first->second;
}

Laid::Laid(std::string text, double pixelSize, PangoLayout* layout)
    : text_(std::move(text)), pixelSize_(pixelSize), layout_(layout) {}

Laid::~Laid() {
  if (layout_ != nullptr) g_object_unref(layout_);
}

Laid::Laid(Laid&& other) noexcept
    : advance(other.advance),
      reach(other.reach),
      ink(other.ink),
      coverageTaken(other.coverageTaken),
      coverage(std::move(other.coverage)),
      text_(std::move(other.text_)),
      pixelSize_(other.pixelSize_),
      layout_(std::exchange(other.layout_, nullptr)) {}

Laid& Laid::operator=(Laid&& other) noexcept {
  if (this == &other) return *this;
  advance = other.advance;
  reach = other.reach;
  ink = other.ink;
  coverageTaken = other.coverageTaken;
  coverage = std::move(other.coverage);
  text_ = std::move(other.text_);
  pixelSize_ = other.pixelSize_;
  // The replaced layout leaves with `other`, whose destructor drops it.
  std::swap(layout_, other.layout_);
  return *this;
}

}  // namespace pango
