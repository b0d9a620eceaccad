#include "platform/pango/PangoText.h"

#include <fontconfig/fontconfig.h>
#include <malloc.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>

#include "toolkit/kit/Error.h"

namespace pango {
namespace {

using toolkit::ErrorKind;
using toolkit::ToolkitError;

// The strip's labels and button each keep their last few texts; a pointer moving over the screen
// brings a new coordinate text per label and tick, which makes way for the oldest.
constexpr std::size_t KeptTexts = 48;
// A fit tries a dozen or so sizes; the sizes of a few fits stay at hand.
constexpr std::size_t KeptSizes = 64;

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

// Marks that stand highest and reach lowest in the scripts whose months the strip may show:
// accented Latin capitals and descenders, Greek, Cyrillic, Hebrew, Devanagari and Thai, and
// every Arabic letter on its own and joined to the next, as its forms reach to different depths.
// Chinese, Japanese and Korean glyphs stand well inside a Latin font's line (0.8 em above the
// baseline, 0.1 below), and their fonts are the largest to open, so they are left out.
const std::string& TallAndDeepMarks() {
  static const std::string marks = [] {
    std::string text =
        "\u00C5\u00C7\u00C9gjpqy\u0390\u03B0\u0419\u0429\u05E7\u05DA\u0910\u0948\u0941"
        "\u0942\u0E0D\u0E0E\u0E1B\u0E39\u0E49\u0E1B\u0E31\u0E48 ";
    std::string joined;
    for (gunichar letter = 0x0621; letter <= 0x064A; ++letter) {
      if (!g_unichar_isalpha(letter)) continue;
      char utf8[6];
      const std::string one(utf8, static_cast<std::size_t>(g_unichar_to_utf8(letter, utf8)));
      text += one + " ";
      joined += one;
    }
    return text + joined;
  }();
  return marks;
}

cairo_font_options_t* FontOptions(const TextRendering& rendering) {
  cairo_font_options_t* options = cairo_font_options_create();
  using Subpixel = TextRendering::Subpixel;
  using Hinting = TextRendering::Hinting;
  if (!rendering.antialias) {
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
  } else if (rendering.subpixel == Subpixel::None) {
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  } else {
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_SUBPIXEL);
    cairo_font_options_set_subpixel_order(options, [&] {
      switch (rendering.subpixel) {
        case Subpixel::Bgr:
          return CAIRO_SUBPIXEL_ORDER_BGR;
        case Subpixel::Vrgb:
          return CAIRO_SUBPIXEL_ORDER_VRGB;
        case Subpixel::Vbgr:
          return CAIRO_SUBPIXEL_ORDER_VBGR;
        default:
          return CAIRO_SUBPIXEL_ORDER_RGB;
      }
    }());
  }
  cairo_font_options_set_hint_style(options, [&] {
    switch (rendering.hinting) {
      case Hinting::None:
        return CAIRO_HINT_STYLE_NONE;
      case Hinting::Medium:
        return CAIRO_HINT_STYLE_MEDIUM;
      case Hinting::Full:
        return CAIRO_HINT_STYLE_FULL;
      default:
        return CAIRO_HINT_STYLE_SLIGHT;
    }
  }());
  // Whole-pixel ascents, descents and advances: a label's line and its text's width are whole
  // pixels, as the layout places them.
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
  return options;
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

// Antialiasing and the subpixel filter may reach a pixel past the outlines' box.
constexpr int InkSpread = 2;

// "-", the digits and the time separators, in the order the figures are kept.
constexpr std::string_view FigureCharacters = "-0123456789:.";

// Where `c` is kept among the figures, or none.
std::optional<std::size_t> FigureIndex(char c) {
  const std::size_t at = FigureCharacters.find(c);
  if (at == std::string_view::npos) return std::nullopt;
  return at;
}

bool IsFigures(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return FigureIndex(c).has_value(); });
}

// The text of a line painted into `image` through cairo, inside `touched`, with its pen at
// (x, baseline); the unused byte that cairo sets is cleared again.
template <class Draw>
void PaintWithCairo(toolkit::FormImage& image, const toolkit::PixelRect& touched,
                    toolkit::Rgb colour, Draw draw) {
  // The image's rows are cairo's RGB24 as they stand, a 32-bit word a pixel, so cairo draws in
  // place.
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(image.Row(0)), CAIRO_FORMAT_RGB24, image.Width(),
      image.Height(), image.Width() * static_cast<int>(sizeof(std::uint32_t)));
  cairo_t* cairo = cairo_create(surface);
  cairo_rectangle(cairo, touched.x, touched.y, touched.width, touched.height);
  cairo_clip(cairo);
  cairo_set_source_rgb(cairo, colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0);
  draw(cairo);
  cairo_destroy(cairo);
  cairo_surface_finish(surface);
  cairo_surface_destroy(surface);
  // Cairo leaves the unused byte of what it drew set; the image's pixels keep it clear.
  for (int y = touched.y; y < touched.y + touched.height; ++y) {
    std::uint32_t* row = image.Row(y) + touched.x;
    for (int column = 0; column < touched.width; ++column) row[column] &= 0xFFFFFF;
  }
}

// The grey coverage of what `draw(cairo, x, y)` draws with its pen at (x, y), over `box`
// (relative to that pen): drawn in white over black, each channel holds the coverage.
template <class Draw>
std::vector<std::uint8_t> GreyCoverage(const toolkit::PixelRect& box, Draw draw) {
  toolkit::FormImage drawn(box.width, box.height, {0, 0, 0});
  PaintWithCairo(drawn, drawn.Bounds(), {255, 255, 255},
                 [&](cairo_t* cairo) { draw(cairo, -box.x, -box.y); });
  std::vector<std::uint8_t> coverage;
  coverage.reserve(static_cast<std::size_t>(box.width) * box.height);
  for (int y = 0; y < box.height; ++y) {
    for (int x = 0; x < box.width; ++x) {
      coverage.push_back(static_cast<std::uint8_t>(drawn.Row(y)[x]));
    }
  }
  return coverage;
}

// A byte times a byte over 255, rounded as pixman rounds it.
std::uint32_t Times(std::uint32_t a, std::uint32_t b) {
  const std::uint32_t t = a * b + 0x80;
  return ((t >> 8) + t) >> 8;
}

// An opaque colour laid over a pixel through a grey coverage, channel by channel, as pixman lays
// a solid source over through a glyph mask.
std::uint32_t Over(std::uint32_t source, std::uint32_t coverage, std::uint32_t pixel) {
  std::uint32_t out = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const std::uint32_t value =
        Times((source >> shift) & 0xFF, coverage) + Times((pixel >> shift) & 0xFF, 0xFF - coverage);
    out |= std::min<std::uint32_t>(value, 0xFF) << shift;
  }
  return out;
}

}  // namespace

PangoText::PangoText(const TextRendering& rendering)
    : subpixel_(rendering.antialias && rendering.subpixel != TextRendering::Subpixel::None) {
  PinFontconfigLanguage();
  // A font map of the engine's own, not Pango's shared default: its fonts and caches go with
  // the engine.
  fontMap_ = pango_cairo_font_map_new();
  context_ = pango_font_map_create_context(fontMap_);
  pango_context_set_language(context_, pango_language_from_string(LineLanguage));
  // Every line reads left to right; a right-to-left run within it keeps its own order.
  pango_context_set_base_dir(context_, PANGO_DIRECTION_LTR);
  cairo_font_options_t* options = FontOptions(rendering);
  pango_cairo_context_set_font_options(context_, options);
  cairo_font_options_destroy(options);
  laid_.reserve(KeptTexts);
}

PangoText::~PangoText() {
  for (const Laid& laid : laid_) g_object_unref(laid.layout);
  for (const auto& [pixels, size] : sizes_) Release(size);
  g_object_unref(context_);
  g_object_unref(fontMap_);
}

const PangoText::MarkExtent& PangoText::Marks() {
  if (marks_) return *marks_;
  // Laid out once, at a size large enough that whole pixels lose nothing: each fallback font
  // costs a lookup and a face, which every size of a fit would otherwise pay again.
  constexpr double Reference = 256;
  PangoFontDescription* description = pango_font_description_new();
  pango_font_description_set_family_static(description, "sans-serif");
  pango_font_description_set_absolute_size(description, Reference * PANGO_SCALE);
  // In a font map of its own, which goes with the fonts it opened: most of them draw nothing
  // the strip shows in the user's locale, and their faces and shaping tables would otherwise
  // stay for the program's life.
  PangoFontMap* fontMap = pango_cairo_font_map_new();
  PangoContext* context = pango_font_map_create_context(fontMap);
  pango_context_set_language(context, pango_context_get_language(context_));
  pango_context_set_base_dir(context, PANGO_DIRECTION_LTR);
  pango_cairo_context_set_font_options(context, pango_cairo_context_get_font_options(context_));
  PangoLayout* layout = pango_layout_new(context);
  pango_layout_set_font_description(layout, description);
  pango_layout_set_text(layout, TallAndDeepMarks().c_str(), -1);
  PangoRectangle ink{};
  pango_layout_line_get_extents(pango_layout_get_line_readonly(layout, 0), &ink, nullptr);
  g_object_unref(layout);
  g_object_unref(context);
  g_object_unref(fontMap);
  pango_font_description_free(description);
  // What they took goes back to the system, not only to the heap.
  malloc_trim(0);
  const double em = Reference * PANGO_SCALE;
  marks_ = MarkExtent{-ink.y / em, (ink.y + ink.height) / em};
  return *marks_;
}

const PangoText::Size& PangoText::AtSize(double pixelSize) {
  ++uses_;
  const auto found = sizes_.find(pixelSize);
  if (found != sizes_.end()) {
    found->second.used = uses_;
    return found->second;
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
  Size size{description, CeilPixels(pango_font_metrics_get_ascent(metrics)),
            CeilPixels(pango_font_metrics_get_descent(metrics)), uses_};
  pango_font_metrics_unref(metrics);
  g_object_unref(font);
  // Some fonts' marks reach past their own ascent (DejaVu Sans' "ΐ" and "أ"), and the fonts
  // other scripts fall back to are cut to other lines (a Korean font's "월" stands a pixel above
  // DejaVu's ascent at 10 pixels). The line is widened to hold the tallest and deepest of them,
  // the same for every locale, so no month of any of them loses a row. Their reach is taken
  // from a large size and rounded up at each size; the text tests check every month of those
  // scripts against it at the fits from 640 to 7680 pixels.
  const MarkExtent& marks = Marks();
  size.ascent = std::max(size.ascent, static_cast<int>(std::ceil(marks.ascent * pixelSize)));
  size.descent = std::max(size.descent, static_cast<int>(std::ceil(marks.descent * pixelSize)));
  // Subpixel text is left to cairo: its filtered glyphs do not come out of their coverage the
  // same way.
  if (!subpixel_) LearnFigures(size);
  // The size asked for longest ago makes way; layouts keep copies of their descriptions.
  if (sizes_.size() == KeptSizes) {
    const auto oldest = std::min_element(
        sizes_.begin(), sizes_.end(),
        [](const auto& a, const auto& b) { return a.second.used < b.second.used; });
    Release(oldest->second);
    sizes_.erase(oldest);
  }
  return sizes_.emplace(pixelSize, size).first->second;
}

void PangoText::LearnCoverage(cairo_scaled_font_t* font, PangoGlyph glyph, Size::Figure& figure) {
  const cairo_glyph_t atPen{glyph, 0, 0};
  cairo_text_extents_t extents{};
  cairo_scaled_font_glyph_extents(font, &atPen, 1, &extents);
  // Antialiasing and the subpixel filter reach past the outline's box.
  const int left = static_cast<int>(std::floor(extents.x_bearing)) - InkSpread;
  const int top = static_cast<int>(std::floor(extents.y_bearing)) - InkSpread;
  const int right = static_cast<int>(std::ceil(extents.x_bearing + extents.width)) + InkSpread;
  const int bottom = static_cast<int>(std::ceil(extents.y_bearing + extents.height)) + InkSpread;
  figure.box = {left, top, right - left, bottom - top};
  figure.coverage = GreyCoverage(figure.box, [&](cairo_t* cairo, double x, double y) {
    cairo_set_scaled_font(cairo, font);
    const cairo_glyph_t placed{glyph, x, y};
    cairo_show_glyphs(cairo, &placed, 1);
  });
}

void PangoText::Release(const Size& size) {
  pango_font_description_free(size.font);
}

void PangoText::LearnFigures(Size& size) {
  std::array<PangoGlyph, FigureCharacters.size()> glyphIds{};
  // Every ordered pair of figures stands side by side somewhere in this text, so a kerned pair
  // shows as a glyph whose advance differs from the same figure's elsewhere.
  std::string pairs;
  for (const char first : FigureCharacters) {
    for (const char second : FigureCharacters) pairs += {first, second};
  }
  PangoLayout* layout = pango_layout_new(context_);
  pango_layout_set_font_description(layout, size.font);
  pango_layout_set_text(layout, pairs.data(), static_cast<int>(pairs.size()));
  PangoLayoutLine* line = pango_layout_get_line_readonly(layout, 0);
  const auto plain = [&]() -> const PangoGlyphItem* {
    if (line->runs == nullptr || line->runs->next != nullptr) return nullptr;
    const auto* run = static_cast<const PangoGlyphItem*>(line->runs->data);
    const PangoGlyphString* glyphs = run->glyphs;
    if (glyphs->num_glyphs != static_cast<int>(pairs.size())) return nullptr;
    std::array<bool, FigureCharacters.size()> seen{};
    for (int i = 0; i < glyphs->num_glyphs; ++i) {
      const PangoGlyphInfo& glyph = glyphs->glyphs[i];
      if (glyphs->log_clusters[i] != i || glyph.geometry.x_offset != 0 ||
          glyph.geometry.y_offset != 0 || (glyph.glyph & PANGO_GLYPH_UNKNOWN_FLAG) != 0 ||
          glyph.geometry.width % PANGO_SCALE != 0) {
        return nullptr;
      }
      const std::size_t figure = *FigureIndex(pairs[static_cast<std::size_t>(i)]);
      if (seen[figure] && glyphIds[figure] != glyph.glyph) return nullptr;
      if (seen[figure] && size.figures[figure].advance != glyph.geometry.width / PANGO_SCALE) {
        return nullptr;
      }
      glyphIds[figure] = glyph.glyph;
      size.figures[figure].advance = glyph.geometry.width / PANGO_SCALE;
      seen[figure] = true;
    }
    return run;
  };
  if (const PangoGlyphItem* run = plain()) {
    cairo_scaled_font_t* font =
        pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(run->item->analysis.font));
    for (std::size_t figure = 0; figure < size.figures.size(); ++figure) {
      LearnCoverage(font, glyphIds[figure], size.figures[figure]);
    }
    size.plainFigures = true;
  }
  g_object_unref(layout);
}

const std::array<std::uint32_t, 256>& PangoText::BlendOver(std::uint32_t colour,
                                                           std::uint32_t pixel) {
  for (Blend& blend : blends_) {
    if (blend.colour == colour && blend.pixel == pixel) return blend.over;
  }
  lastBlend_ = (lastBlend_ + 1) % blends_.size();
  Blend& made = blends_[lastBlend_];
  made.colour = colour;
  made.pixel = pixel;
  for (std::uint32_t coverage = 0; coverage < made.over.size(); ++coverage) {
    made.over[coverage] = Over(colour, coverage, pixel);
  }
  return made.over;
}

bool PangoText::PaintFigures(const Size& size, toolkit::FormImage& image,
                             const toolkit::PixelRect& inside, int x, int baseline,
                             std::string_view text, toolkit::Rgb colour) {
  if (!size.plainFigures || !IsFigures(text)) return false;
  // The glyphs' coverage is added up first and laid over the image once, as cairo composites
  // glyphs that touch the same pixels.
  toolkit::PixelRect inked;
  int pen = x;
  for (const char c : text) {
    const Size::Figure& figure = size.figures[*FigureIndex(c)];
    inked = Unite(
        inked, {pen + figure.box.x, baseline + figure.box.y, figure.box.width, figure.box.height});
    pen += figure.advance;
  }
  const toolkit::PixelRect touched = Intersect(inked, inside);
  if (touched.Empty()) return true;
  mask_.assign(static_cast<std::size_t>(touched.width) * touched.height, 0);
  pen = x;
  for (const char c : text) {
    const Size::Figure& figure = size.figures[*FigureIndex(c)];
    const toolkit::PixelRect at{pen + figure.box.x, baseline + figure.box.y, figure.box.width,
                                figure.box.height};
    const toolkit::PixelRect part = Intersect(at, touched);
    for (int y = part.y; y < part.y + part.height; ++y) {
      const std::uint8_t* from =
          figure.coverage.data() + static_cast<std::size_t>(y - at.y) * at.width + (part.x - at.x);
      std::uint8_t* to = mask_.data() + static_cast<std::size_t>(y - touched.y) * touched.width +
                         (part.x - touched.x);
      for (int i = 0; i < part.width; ++i) {
        to[i] = static_cast<std::uint8_t>(std::min(to[i] + from[i], 0xFF));
      }
    }
    pen += figure.advance;
  }
  LayOver(image, touched, touched, mask_.data(), colour);
  return true;
}

std::vector<std::uint8_t> PangoText::Coverage(_PangoLayoutLine* line,
                                              const toolkit::PixelRect& box) const {
  // A line of several runs is drawn run by run, and the runs' edges may share pixels: it is left
  // to cairo, as is subpixel text.
  if (subpixel_ || line->runs == nullptr || line->runs->next != nullptr || box.Empty()) return {};
  return GreyCoverage(box, [&](cairo_t* cairo, double x, double y) {
    cairo_move_to(cairo, x, y);
    pango_cairo_show_layout_line(cairo, line);
  });
}

void PangoText::LayOver(toolkit::FormImage& image, const toolkit::PixelRect& touched,
                        const toolkit::PixelRect& maskBox, const std::uint8_t* mask,
                        toolkit::Rgb colour) {
  const std::uint32_t source = toolkit::FormImage::PixelOf(colour);
  // What the text is drawn on, taken where its box begins.
  const std::uint32_t under = image.Row(touched.y)[touched.x];
  const std::array<std::uint32_t, 256>& over = BlendOver(source, under);
  for (int y = touched.y; y < touched.y + touched.height; ++y) {
    const std::uint8_t* coverage =
        mask + static_cast<std::size_t>(y - maskBox.y) * maskBox.width + (touched.x - maskBox.x);
    std::uint32_t* row = image.Row(y) + touched.x;
    for (int i = 0; i < touched.width; ++i) {
      if (coverage[i] == 0) continue;
      row[i] = row[i] == under ? over[coverage[i]] : Over(source, coverage[i], row[i]);
    }
  }
}

const PangoText::Laid& PangoText::LaidOut(std::string_view text, double pixelSize) {
  ++uses_;
  for (Laid& laid : laid_) {
    if (laid.pixelSize == pixelSize && laid.text == text) {
      laid.used = uses_;
      return laid;
    }
  }
  const Size& size = AtSize(pixelSize);
  PangoLayout* layout = pango_layout_new(context_);
  pango_layout_set_auto_dir(layout, FALSE);
  // A line break in a text is drawn as the font draws it, on the one line.
  pango_layout_set_single_paragraph_mode(layout, TRUE);
  pango_layout_set_font_description(layout, size.font);
  const auto length = static_cast<gssize>(text.size());
  if (g_utf8_validate(text.data(), length, nullptr)) {
    pango_layout_set_text(layout, text.data(), static_cast<int>(length));
  } else {
    // What is not UTF-8 shows as U+FFFD, as Pango would otherwise warn about it on stderr.
    gchar* valid = g_utf8_make_valid(text.data(), length);
    pango_layout_set_text(layout, valid, -1);
    g_free(valid);
  }
  PangoRectangle ink{};
  PangoRectangle logical{};
  pango_layout_line_get_pixel_extents(pango_layout_get_line_readonly(layout, 0), &ink, &logical);
  ++layoutsMade_;
  const toolkit::PixelRect box{ink.x - InkSpread, ink.y - InkSpread, ink.width + 2 * InkSpread,
                               ink.height + 2 * InkSpread};
  Laid made{std::string(text),
            pixelSize,
            layout,
            logical.width,
            box,
            Coverage(pango_layout_get_line_readonly(layout, 0), box),
            uses_};
  if (laid_.size() < KeptTexts) return laid_.emplace_back(std::move(made));
  Laid& oldest = *std::min_element(laid_.begin(), laid_.end(),
                                   [](const Laid& a, const Laid& b) { return a.used < b.used; });
  g_object_unref(oldest.layout);
  oldest = std::move(made);
  return oldest;
}

toolkit::TextMetrics PangoText::MeasureText(std::string_view text, double pixelSize) {
  const Size& size = AtSize(pixelSize);
  // The font fit asks for the line of "" at many sizes, and the readouts change every tick
  // under a moving pointer: neither needs a layout.
  if (text.empty()) return {0, size.ascent, size.descent};
  if (size.plainFigures && IsFigures(text)) {
    int advance = 0;
    for (const char c : text) advance += size.figures[*FigureIndex(c)].advance;
    return {advance, size.ascent, size.descent};
  }
  return {LaidOut(text, pixelSize).advance, size.ascent, size.descent};
}

toolkit::PixelRect PangoText::MeasureInk(std::string_view text, double pixelSize) {
  if (text.empty()) return {};
  const toolkit::TextMetrics line = MeasureText(text, pixelSize);
  const int room = line.ascent + line.descent + 4;
  toolkit::FormImage drawn(line.advance + 2 * room, line.ascent + line.descent + 2 * room,
                           {255, 255, 255});
  PaintText(drawn, drawn.Bounds(), room, room + line.ascent, text, pixelSize, {0, 0, 0});
  const std::uint32_t white = toolkit::FormImage::PixelOf({255, 255, 255});
  toolkit::PixelRect ink;
  for (int y = 0; y < drawn.Height(); ++y) {
    const std::uint32_t* row = drawn.Row(y);
    for (int x = 0; x < drawn.Width(); ++x) {
      if (row[x] != white) ink = Unite(ink, {x - room, y - room - line.ascent, 1, 1});
    }
  }
  return ink;
}

void PangoText::PaintText(toolkit::FormImage& image, const toolkit::PixelRect& clip, int x,
                          int baseline, std::string_view text, double pixelSize,
                          toolkit::Rgb colour) {
  const toolkit::PixelRect inside = Intersect(clip, image.Bounds());
  if (text.empty() || inside.Empty()) return;
  const Size& size = AtSize(pixelSize);
  if (PaintFigures(size, image, inside, x, baseline, text, colour)) return;
  const Laid& laid = LaidOut(text, pixelSize);
  const toolkit::PixelRect touched =
      Intersect({x + laid.ink.x, baseline + laid.ink.y, laid.ink.width, laid.ink.height}, inside);
  if (touched.Empty()) return;
  if (!laid.coverage.empty()) {
    LayOver(image, touched,
            {x + laid.ink.x, baseline + laid.ink.y, laid.ink.width, laid.ink.height},
            laid.coverage.data(), colour);
    return;
  }
  PangoLayoutLine* line = pango_layout_get_line_readonly(laid.layout, 0);
  PaintWithCairo(image, touched, colour, [&](cairo_t* cairo) {
    cairo_move_to(cairo, x, baseline);
    pango_cairo_show_layout_line(cairo, line);
  });
}

}  // namespace pango
