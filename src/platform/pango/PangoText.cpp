#include "platform/pango/PangoText.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>

#include "platform/pango/PangoDrawing.h"
#include "toolkit/kit/Error.h"
#include "toolkit/kit/FormImage.h"

namespace pango {
namespace {

using toolkit::ErrorKind;
using toolkit::FormImage;
using toolkit::PixelRect;
using toolkit::ToolkitError;

// The language the default font is chosen for. The user's own would make fontconfig choose a
// CJK font for "sans-serif" in a Japanese, Chinese or Korean locale, and the strip's Latin
// texts, and the line they are measured by, would change with the locale. Other scripts still
// find their fonts through fallback.
constexpr const char* LineLanguage = "en";

// fontconfig adds the languages of LC_ALL, LC_CTYPE or LANG to every pattern, and some systems'
// rules then put a CJK font ahead of "sans-serif" even for an English pattern (Chinese ones do,
// strongly). Its languages are read once a process, from FC_LANG first: so they are read now,
// with FC_LANG set to the line's language, unless the user set it.
void PinFontconfigLanguage() {
  static std::once_flag pinned;
  std::call_once(pinned, [] {
    const char* own = std::getenv("FC_LANG");
    if (own != nullptr && *own != '\0') return;
    setenv("FC_LANG", LineLanguage, 1);
    FcStrSetDestroy(FcGetDefaultLangs());
    unsetenv("FC_LANG");
  });
}

int CeilPixels(int pangoUnits) {
  return static_cast<int>(std::ceil(static_cast<double>(pangoUnits) / PANGO_SCALE));
}

[[noreturn]] void NoFont(double pixelSize) {
  char size[32];
  std::snprintf(size, sizeof size, "%.2f", pixelSize);
  throw ToolkitError(ErrorKind::ToolkitFailure,
                     std::string("no usable sans-serif font at ") + size +
                         " pixels; install one, such as fonts-dejavu-core");
}

// Where `c` is kept among the figures, or none.
std::optional<std::size_t> FigureIndex(char c) {
  const std::size_t at = Size::FigureCharacters.find(c);
  if (at == std::string_view::npos) return std::nullopt;
  return at;
}

bool IsFigures(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return FigureIndex(c).has_value(); });
}

PixelRect Moved(const PixelRect& box, int x, int y) {
  return {box.x + x, box.y + y, box.width, box.height};
}

// The ink of a text of `size`'s figures alone, its pen at (0, 0) on the baseline.
PixelRect FiguresInk(const Size& size, std::string_view text) {
  PixelRect ink;
  int pen = 0;
  for (const char c : text) {
    const Size::Figure& figure = size.Figures()[*FigureIndex(c)];
    ink = Unite(ink, Moved(figure.coverage.Box(), pen, 0));
    pen += figure.advance;
  }
  return ink;
}

}  // namespace

PangoText::PangoText(const TextRendering& rendering) {
  PinFontconfigLanguage();
  // A font map of the engine's own, not Pango's shared default: its fonts and caches go with
  // the engine.
  fontMap_ = pango_cairo_font_map_new();
  context_ = pango_font_map_create_context(fontMap_);
  pango_context_set_language(context_, pango_language_from_string(LineLanguage));
  // Every line reads left to right; a right-to-left run within it keeps its own order.
  pango_context_set_base_dir(context_, PANGO_DIRECTION_LTR);
  cairo_font_options_t* options = CairoFontOptions(rendering);
  pango_cairo_context_set_font_options(context_, options);
  cairo_font_options_destroy(options);
}

PangoText::~PangoText() {
  if (target_ != nullptr) pixman_image_unref(target_);
  if (solid_ != nullptr) pixman_image_unref(solid_);
  // The kept layouts and sizes hold the context's fonts.
  laid_ = Recent<Laid>(0);
  sizes_ = Recent<Size>(0);
  g_object_unref(context_);
  g_object_unref(fontMap_);
}

Size& PangoText::AtSize(double pixelSize) {
  if (Size* kept = sizes_.Find([&](const Size& size) { return size.PixelSize() == pixelSize; })) {
    return *kept;
  }
  if (!std::isfinite(pixelSize) || pixelSize <= 0 || pixelSize * PANGO_SCALE > G_MAXINT) {
    NoFont(pixelSize);
  }
  PangoFontDescription* description = pango_font_description_new();
  pango_font_description_set_family_static(description, "sans-serif");
  pango_font_description_set_absolute_size(description, pixelSize * PANGO_SCALE);
  PangoFont* font = pango_context_load_font(context_, description);
  if (font == nullptr) {
    pango_font_description_free(description);
    NoFont(pixelSize);
  }
  PangoFontMetrics* metrics = pango_font_get_metrics(font, pango_context_get_language(context_));
  Size size(pixelSize, description, CeilPixels(pango_font_metrics_get_ascent(metrics)),
            CeilPixels(pango_font_metrics_get_descent(metrics)));
  pango_font_metrics_unref(metrics);
  g_object_unref(font);
  LearnFigures(size);
  return sizes_.Keep(std::move(size));
}

void PangoText::LearnFigures(Size& size) {
  constexpr std::string_view Figures = Size::FigureCharacters;
  std::array<PangoGlyph, Figures.size()> glyphIds{};
  // Every ordered pair of figures stands side by side somewhere in this text, so a kerned pair
  // shows as a glyph whose advance differs from the same figure's elsewhere.
  std::string pairs;
  for (const char first : Figures) {
    for (const char second : Figures) pairs += {first, second};
  }
  PangoLayout* layout = pango_layout_new(context_);
  pango_layout_set_font_description(layout, size.Font());
  pango_layout_set_text(layout, pairs.data(), static_cast<int>(pairs.size()));
  PangoLayoutLine* line = pango_layout_get_line_readonly(layout, 0);
  const auto plain = [&]() -> const PangoGlyphItem* {
    if (line->runs == nullptr || line->runs->next != nullptr) return nullptr;
    const auto* run = static_cast<const PangoGlyphItem*>(line->runs->data);
    const PangoGlyphString* glyphs = run->glyphs;
    if (glyphs->num_glyphs != static_cast<int>(pairs.size())) return nullptr;
    std::array<bool, Figures.size()> seen{};
    for (int i = 0; i < glyphs->num_glyphs; ++i) {
      const PangoGlyphInfo& glyph = glyphs->glyphs[i];
      if (glyphs->log_clusters[i] != i || glyph.geometry.x_offset != 0 ||
          glyph.geometry.y_offset != 0 || (glyph.glyph & PANGO_GLYPH_UNKNOWN_FLAG) != 0 ||
          glyph.geometry.width % PANGO_SCALE != 0) {
        return nullptr;
      }
      const std::size_t figure = *FigureIndex(pairs[static_cast<std::size_t>(i)]);
      const int advance = glyph.geometry.width / PANGO_SCALE;
      if (seen[figure] &&
          (glyphIds[figure] != glyph.glyph || size.Figures()[figure].advance != advance)) {
        return nullptr;
      }
      glyphIds[figure] = glyph.glyph;
      size.Figures()[figure].advance = advance;
      seen[figure] = true;
    }
    return run;
  };
  if (const PangoGlyphItem* run = plain()) {
    cairo_scaled_font_t* font =
        pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(run->item->analysis.font));
    bool grey = true;
    for (std::size_t figure = 0; grey && figure < Figures.size(); ++figure) {
      const Drawing drawn = DrawnGlyph(font, glyphIds[figure]);
      // Subpixel glyphs are filtered in colour, which no grey coverage holds.
      grey = drawn.Grey();
      size.Figures()[figure].coverage = drawn.GreyCoverage();
    }
    if (grey) size.SetPlainFigures();
  }
  g_object_unref(layout);
}

PixelRect PangoText::LineInk(Size& size, PangoLayoutLine* line) {
  // Each glyph is drawn on its own at a whole pixel, so a line in grey inks what its glyphs ink,
  // each moved to its place: a glyph's ink is measured once a size.
  PixelRect ink;
  bool grey = true;
  int glyphs = 0;
  int pen = 0;
  for (GSList* runs = line->runs; runs != nullptr; runs = runs->next) {
    const auto* run = static_cast<const PangoGlyphItem*>(runs->data);
    PangoFont* font = run->item->analysis.font;
    if (run->y_offset != 0) return DrawnLine(line).ink;
    for (int i = 0; i < run->glyphs->num_glyphs; ++i) {
      const PangoGlyphInfo& glyph = run->glyphs->glyphs[i];
      const int x = pen + glyph.geometry.x_offset;
      const int y = glyph.geometry.y_offset;
      pen += glyph.geometry.width;
      if (glyph.glyph == PANGO_GLYPH_EMPTY) continue;
      // Pango draws the box of a missing character itself, and a glyph off the pixel grid
      // inks other pixels than it does alone: the line is drawn as it stands.
      if ((glyph.glyph & PANGO_GLYPH_UNKNOWN_FLAG) != 0 || x % PANGO_SCALE != 0 ||
          y % PANGO_SCALE != 0) {
        return DrawnLine(line).ink;
      }
      const Size::GlyphInk* kept = size.InkOf(font, glyph.glyph);
      if (kept == nullptr) {
        cairo_scaled_font_t* scaled = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font));
        const Drawing drawn = DrawnGlyph(scaled, glyph.glyph);
        kept = &size.KeepInk(font, glyph.glyph, {drawn.ink, drawn.Grey()});
      }
      ink = Unite(ink, Moved(kept->ink, x / PANGO_SCALE, y / PANGO_SCALE));
      grey = grey && kept->grey;
      ++glyphs;
    }
  }
  // Cairo composites a line of several subpixel glyphs otherwise than one alone, and their
  // filtered edges may ink a pixel less or more there than alone: the line is drawn as it stands.
  return grey || glyphs < 2 ? ink : DrawnLine(line).ink;
}

Laid& PangoText::LaidOut(std::string_view text, double pixelSize) {
  if (Laid* kept = laid_.Find(
          [&](const Laid& laid) { return laid.PixelSize() == pixelSize && laid.Text() == text; })) {
    return *kept;
  }
  Size& size = AtSize(pixelSize);
  PangoLayout* layout = pango_layout_new(context_);
  pango_layout_set_auto_dir(layout, FALSE);
  // A line break in a text is drawn as the font draws it, on the one line.
  pango_layout_set_single_paragraph_mode(layout, TRUE);
  pango_layout_set_font_description(layout, size.Font());
  const auto length = static_cast<gssize>(text.size());
  if (g_utf8_validate(text.data(), length, nullptr)) {
    pango_layout_set_text(layout, text.data(), static_cast<int>(length));
  } else {
    // What is not UTF-8 shows as U+FFFD, as Pango would otherwise warn about it on stderr.
    gchar* valid = g_utf8_make_valid(text.data(), length);
    pango_layout_set_text(layout, valid, -1);
    g_free(valid);
  }
  ++layoutsMade_;
  Laid made(std::string(text), pixelSize, layout);
  PangoLayoutLine* line = pango_layout_get_line_readonly(layout, 0);
  PangoRectangle ink{};
  PangoRectangle logical{};
  pango_layout_line_get_pixel_extents(line, &ink, &logical);
  made.advance = logical.width;
  made.reach = {ink.x - InkSpread, ink.y - InkSpread, ink.width + 2 * InkSpread,
                ink.height + 2 * InkSpread};
  return laid_.Keep(std::move(made));
}

toolkit::TextMetrics PangoText::MeasureText(std::string_view text, double pixelSize) {
  const Size& size = AtSize(pixelSize);
  // The readouts change every tick under a moving pointer: they need no layout.
  if (text.empty()) return {0, size.Ascent(), size.Descent()};
  if (size.PlainFigures() && IsFigures(text)) {
    int advance = 0;
    for (const char c : text) advance += size.Figures()[*FigureIndex(c)].advance;
    return {advance, size.Ascent(), size.Descent()};
  }
  return {LaidOut(text, pixelSize).advance, size.Ascent(), size.Descent()};
}

PixelRect PangoText::MeasureInk(std::string_view text, double pixelSize) {
  if (text.empty()) return {};
  Size& size = AtSize(pixelSize);
  if (size.PlainFigures() && IsFigures(text)) return FiguresInk(size, text);
  Laid& laid = LaidOut(text, pixelSize);
  if (!laid.ink)
    laid.ink = LineInk(AtSize(pixelSize), pango_layout_get_line_readonly(laid.Layout(), 0));
  return *laid.ink;
}

bool PangoText::PaintFigures(const Size& size, FormImage& image, const PixelRect& inside, int x,
                             int baseline, std::string_view text, toolkit::Rgb colour) {
  if (!size.PlainFigures() || !IsFigures(text)) return false;
  const PixelRect touched = Intersect(Moved(FiguresInk(size, text), x, baseline), inside);
  if (touched.Empty()) return true;
  // The glyphs' coverage is added up first and laid over the image once, as cairo composites
  // glyphs that touch the same pixels.
  if (mask_.Box().width < touched.width || mask_.Box().height < touched.height) {
    mask_ = Coverage({0, 0, std::max(touched.width, mask_.Box().width),
                      std::max(touched.height, mask_.Box().height)});
  }
  for (int y = 0; y < touched.height; ++y) std::memset(mask_.Row(y), 0, touched.width);
  int pen = x;
  // Figures stand left to right: one that starts right of all before it is copied, not added.
  int covered = touched.x;
  for (const char c : text) {
    const Size::Figure& figure = size.Figures()[*FigureIndex(c)];
    const PixelRect at = Moved(figure.coverage.Box(), pen, baseline);
    pen += figure.advance;
    const PixelRect part = Intersect(at, touched);
    if (part.Empty()) continue;
    const bool alone = part.x >= covered;
    covered = std::max(covered, part.x + part.width);
    for (int y = part.y; y < part.y + part.height; ++y) {
      const std::uint8_t* from = figure.coverage.Row(y - at.y) + (part.x - at.x);
      std::uint8_t* to = mask_.Row(y - touched.y) + (part.x - touched.x);
      if (alone) {
        std::memcpy(to, from, static_cast<std::size_t>(part.width));
        continue;
      }
      for (int i = 0; i < part.width; ++i) {
        to[i] = static_cast<std::uint8_t>(std::min(to[i] + from[i], 0xFF));
      }
    }
  }
  LayOver(image, touched, mask_.Image(), touched.x, touched.y, colour);
  return true;
}

void PangoText::LayOver(FormImage& image, const PixelRect& touched, pixman_image_t* mask, int maskX,
                        int maskY, toolkit::Rgb colour) {
  if (target_ == nullptr || targetPixels_ != image.Row(0) || targetWidth_ != image.Width() ||
      targetHeight_ != image.Height()) {
    if (target_ != nullptr) pixman_image_unref(target_);
    // The image's rows as they stand, a 32-bit word a pixel: pixman's x8r8g8b8.
    target_ = pixman_image_create_bits(PIXMAN_x8r8g8b8, image.Width(), image.Height(), image.Row(0),
                                       image.Width() * static_cast<int>(sizeof(std::uint32_t)));
    targetPixels_ = image.Row(0);
    targetWidth_ = image.Width();
    targetHeight_ = image.Height();
  }
  if (solid_ == nullptr || solidColour_ != colour) {
    if (solid_ != nullptr) pixman_image_unref(solid_);
    const pixman_color_t source{static_cast<std::uint16_t>(colour.red * 257),
                                static_cast<std::uint16_t>(colour.green * 257),
                                static_cast<std::uint16_t>(colour.blue * 257), 0xFFFF};
    solid_ = pixman_image_create_solid_fill(&source);
    solidColour_ = colour;
  }
  pixman_image_composite32(PIXMAN_OP_OVER, solid_, mask, target_, 0, 0, touched.x - maskX,
                           touched.y - maskY, touched.x, touched.y, touched.width, touched.height);
  ClearUnusedByte(image, touched);
}

void PangoText::PaintText(FormImage& image, const PixelRect& clip, int x, int baseline,
                          std::string_view text, double pixelSize, toolkit::Rgb colour) {
  const PixelRect inside = Intersect(clip, image.Bounds());
  if (text.empty() || inside.Empty()) return;
  const Size& size = AtSize(pixelSize);
  if (PaintFigures(size, image, inside, x, baseline, text, colour)) return;
  Laid& laid = LaidOut(text, pixelSize);
  const PixelRect placed = Moved(laid.reach, x, baseline);
  const PixelRect touched = Intersect(placed, inside);
  if (touched.Empty()) return;
  PangoLayoutLine* line = pango_layout_get_line_readonly(laid.Layout(), 0);
  if (!laid.coverageTaken) {
    // A line of one run in grey is laid over from its coverage from now on. A line of several
    // runs is drawn run by run, whose edges may share pixels, and subpixel text is filtered in
    // colour: both are left to cairo.
    laid.coverageTaken = true;
    if (line->runs != nullptr && line->runs->next == nullptr) {
      const Drawing drawn = DrawnLine(line);
      if (drawn.Grey()) laid.coverage = drawn.GreyCoverage();
    }
  }
  if (!laid.coverage.Empty()) {
    const PixelRect inked = Moved(laid.coverage.Box(), x, baseline);
    const PixelRect covered = Intersect(inked, inside);
    if (!covered.Empty()) {
      LayOver(image, covered, laid.coverage.Image(), inked.x, inked.y, colour);
    }
    return;
  }
  PaintLine(image, touched, line, x, baseline, colour);
}

}  // namespace pango
