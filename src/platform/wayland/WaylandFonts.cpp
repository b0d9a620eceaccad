#include "platform/wayland/WaylandFonts.h"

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
    std::uint32_t cp = length == 1 ? lead : lead & (0x7Fu >> length);
    bool valid = true;
    for (int i = 1; i < length; ++i) {
      const auto next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
      valid = valid && (next & 0xC0) == 0x80;
      cp = (cp << 6) | (next & 0x3Fu);
    }
    points.push_back(valid ? cp : Replacement);
    at += valid ? static_cast<std::size_t>(length) : 1;
  }
  return points;
}

}  // namespace wayland
