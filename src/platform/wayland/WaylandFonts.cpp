/*
 * Draws UTF-8 text into a form's image, with glyphs from fcft blended by pixman. Measure and Paint
 * both take their font from AtPixelSize and their glyphs from Layout, so a measured advance equals
 * the pen's travel when the same text is painted at the same size. Opened fonts stay in opened_
 * until the destructor, which closes them before it shuts fcft down.
 */
#include "platform/wayland/WaylandFonts.h"

#include <pixman.h>

#include <charconv>
#include <cstdio>
#include <string>

#include "toolkit/kit/Error.h"

namespace wayland {
namespace {

using toolkit::ErrorKind;
using toolkit::ToolkitError;

constexpr std::uint32_t Replacement = 0xFFFD;

// fcft reads the family as a fontconfig name, where a hyphen starts the point size: a bare
// "sans-serif" asks for a family "sans", which only the system's aliases map to sans-serif, and
// without them fontconfig gives whatever font sorts first. Escaped, it is the family the X11
// backend asks Xft for.
constexpr const char* SansSerif = "sans\\-serif";

// "pixelsize=9.64:antialias=true", the number written the same in every locale.
std::string Attributes(double pixels) {
  // The shortest form of a double takes at most 24 characters, so 32 always suffice. to_chars
  // writes no terminator, hence the string built from a range.
  char number[32];
  const auto end = std::to_chars(number, number + sizeof number, pixels).ptr;
  return "pixelsize=" + std::string(number, end) + ":antialias=true";
}

}  // namespace

WaylandFonts::WaylandFonts() {
  if (!ShimFontsInit()) throw ToolkitError(ErrorKind::ToolkitFailure, "fcft cannot start");
}

WaylandFonts::~WaylandFonts() {
  for (const auto& [pixels, font] : opened_) ShimCloseFont(font);
  ShimFontsFini();
}

fcft_font& WaylandFonts::AtPixelSize(double pixels) {
  // The key is the exact double, so sizes that differ only slightly open separate fonts. A failed
  // open is not stored, and the next call tries again.
  const auto found = opened_.find(pixels);
  if (found != opened_.end()) return *found->second;
  fcft_font* font = ShimOpenFont(SansSerif, Attributes(pixels).c_str());
  if (font == nullptr) {
    char size[32];
    std::snprintf(size, sizeof size, "%.1f", pixels);
    throw ToolkitError(ErrorKind::ToolkitFailure,
                       std::string("no usable sans-serif font at ") + size +
                           " pixels; install one, such as fonts-dejavu-core");
  }
  opened_.emplace(pixels, font);
  return *font;
}

toolkit::TextMetrics WaylandFonts::Measure(std::string_view text, double pixels) {
  fcft_font& font = AtPixelSize(pixels);
  // Empty text has advance 0 but still the font's ascent and descent.
  return {Layout(font, text).advance, ShimAscent(&font), ShimDescent(&font)};
}

void WaylandFonts::Paint(toolkit::FormImage& image, const toolkit::PixelRect& clip, int x,
                         int baseline, std::string_view text, double pixels, toolkit::Rgb colour) {
  // Keeps the clip within the pixels that exist. An empty result returns before a font is opened.
  const toolkit::PixelRect inside = Intersect(clip, image.Bounds());
  if (text.empty() || inside.Empty()) return;
  const GlyphRun run = Layout(AtPixelSize(pixels), text);
  // The form's image is 0x00RRGGBB a pixel, which pixman reads as x8r8g8b8 in place.
  pixman_image_t* target =
      pixman_image_create_bits(PIXMAN_x8r8g8b8, image.Width(), image.Height(), image.Row(0),
                               image.Width() * static_cast<int>(sizeof(std::uint32_t)));
  pixman_region32_t region;
  pixman_region32_init_rect(&region, inside.x, inside.y, static_cast<unsigned>(inside.width),
                            static_cast<unsigned>(inside.height));
  // pixman copies the region, so the local one can be released at once.
  pixman_image_set_clip_region32(target, &region);
  pixman_region32_fini(&region);
  // Widens 8 bits to pixman's 16 so that full stays full: 255 * 257 = 65535, and 0x80 becomes
  // 0x8080.
  const pixman_color_t ink{static_cast<std::uint16_t>(colour.red * 257),
                           static_cast<std::uint16_t>(colour.green * 257),
                           static_cast<std::uint16_t>(colour.blue * 257), 0xFFFF};
  pixman_image_t* solid = pixman_image_create_solid_fill(&ink);
  int pen = x;
  for (const ShimGlyph& glyph : run.glyphs) {
    const int gx = pen + glyph.x;
    // glyph.y counts up from the baseline while rows count down: baseline 20 and y 9 start the
    // glyph at row 11.
    const int gy = baseline - glyph.y;
    if (pixman_image_get_format(glyph.image) == PIXMAN_a8r8g8b8) {
      // A colour glyph brings its own colours.
      pixman_image_composite32(PIXMAN_OP_OVER, glyph.image, nullptr, target, 0, 0, 0, 0, gx, gy,
                               glyph.width, glyph.height);
    } else {
      // Here the glyph is a mask: its coverage decides how much ink reaches each pixel.
      pixman_image_composite32(PIXMAN_OP_OVER, solid, glyph.image, target, 0, 0, 0, 0, gx, gy,
                               glyph.width, glyph.height);
    }
    pen += glyph.advance;
  }
  pixman_image_unref(solid);
  // Frees only pixman's wrapper; the pixels belong to the form's image.
  pixman_image_unref(target);
}

GlyphRun WaylandFonts::Layout(fcft_font& font, std::string_view text) const {
  GlyphRun run;
  for (const std::uint32_t cp : CodePoints(text)) {
    ShimGlyph glyph{};
    if (!ShimGlyphOf(&font, cp, &glyph)) continue;
    run.glyphs.push_back(glyph);
    run.advance += glyph.advance;
  }
  return run;
}

std::vector<std::uint32_t> CodePoints(std::string_view text) {
  std::vector<std::uint32_t> points;
  for (std::size_t at = 0; at < text.size();) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // The lead byte's top bits give the length of the sequence. 0 marks a byte that cannot start
    // one, such as a stray continuation byte.
    const int length = lead < 0x80         ? 1
                       : lead >> 5 == 0x6  ? 2
                       : lead >> 4 == 0xE  ? 3
                       : lead >> 3 == 0x1E ? 4
                                           : 0;
    if (length == 0 || at + static_cast<std::size_t>(length) > text.size()) {
      points.push_back(Replacement);
      ++at;
      continue;
    }
    // Strips the length bits: the mask is 0x1F, 0x0F or 0x07 for 2, 3 or 4 bytes. E2 82 AC starts
    // as 2, then grows to 0x82 and 0x20AC.
    std::uint32_t cp = length == 1 ? lead : lead & (0x7Fu >> length);
    bool valid = true;
    for (int i = 1; i < length; ++i) {
      const auto next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
      valid = valid && (next & 0xC0) == 0x80;
      cp = (cp << 6) | (next & 0x3Fu);
    }
    points.push_back(valid ? cp : Replacement);
    // A broken sequence gives up only its first byte, so the text after it is kept: C3 41 yields
    // U+FFFD, then "A".
    at += valid ? static_cast<std::size_t>(length) : 1;
  }
  return points;
}

}  // namespace wayland
