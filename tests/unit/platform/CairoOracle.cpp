/*
 * Measures and paints single lines of sans-serif text with Pango and cairo, using a fixed
 * language, direction and set of font options. The constructor builds one font map and context,
 * and LaidOut makes a fresh layout from that context for each call. MeasureText reads sizes from
 * the layout and the font, while MeasureInk paints the text through PaintText and looks for the
 * pixels it touched. Painting goes through DrawnByCairo, which lets cairo write straight into the
 * image's own memory.
 */
#include "unit/platform/CairoOracle.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <cstdlib>
#include <mutex>
#include <string>

#include "toolkit/kit/FormImage.h"

namespace oracle {
namespace {

// The font "sans-serif" means in English, whatever this process's locale: fontconfig reads its
// languages once, from FC_LANG first.
void PinFontconfigLanguage() {
  // Fontconfig keeps the languages it first reads, so one call per process is enough, and it has
  // to come before any font is looked up.
  static std::once_flag pinned;
  std::call_once(pinned, [] {
    const char* own = std::getenv("FC_LANG");
    // A language set by whoever runs the process wins; an empty value counts as none.
    if (own != nullptr && *own != '\0') return;
    setenv("FC_LANG", "en", 1);
    // The call is made for its effect of reading FC_LANG now; the returned set is the caller's to
    // destroy. The variable can then be removed again without changing the languages.
    FcStrSetDestroy(FcGetDefaultLangs());
    unsetenv("FC_LANG");
  });
}

// Draws into `image` through cairo, touching nothing outside `clip`, and clears the unused byte
// cairo sets. The surface is the clip's pixels alone: cairo's own clip lets subpixel glyphs reach
// a pixel past it.
template <class Draw>
void DrawnByCairo(toolkit::FormImage& image, const toolkit::PixelRect& clip, Draw draw) {
  const toolkit::PixelRect inside = Intersect(clip, image.Bounds());
  // Returns before any pixel address is formed, as an empty overlap may have no row in the image.
  if (inside.Empty()) return;
  // The surface borrows the image's rows, four bytes to a pixel, and starts at the clip's corner
  // while keeping the full image's stride. With a clip at (10, 5), surface pixel (0, 0) is image
  // pixel (10, 5), and the translation by (-10, -5) lets `draw` go on using image coordinates.
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(image.Row(inside.y) + inside.x), CAIRO_FORMAT_RGB24,
      inside.width, inside.height, image.Width() * 4);
  cairo_t* cairo = cairo_create(surface);
  cairo_translate(cairo, -inside.x, -inside.y);
  draw(cairo);
  cairo_destroy(cairo);
  cairo_surface_destroy(surface);
  // Covers the whole image, not just the clip. MeasureInk relies on it: a black pixel with the
  // unused byte set would not compare equal to 0.
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) image.Row(y)[x] &= 0xFFFFFF;
  }
}

}  // namespace

CairoText::CairoText(const pango::TextRendering& rendering) {
  // Must precede the font map, whose font choice depends on fontconfig's languages.
  PinFontconfigLanguage();
  fontMap_ = pango_cairo_font_map_new();
  context_ = pango_font_map_create_context(fontMap_);
  pango_context_set_language(context_, pango_language_from_string("en"));
  pango_context_set_base_dir(context_, PANGO_DIRECTION_LTR);
  cairo_font_options_t* options = pango::CairoFontOptions(rendering);
  pango_cairo_context_set_font_options(context_, options);
  cairo_font_options_destroy(options);
}

CairoText::~CairoText() {
  g_object_unref(context_);
  g_object_unref(fontMap_);
}

PangoLayout* CairoText::LaidOut(std::string_view text, double pixelSize) {
  PangoLayout* layout = pango_layout_new(context_);
  pango_layout_set_auto_dir(layout, FALSE);
  pango_layout_set_single_paragraph_mode(layout, TRUE);
  PangoFontDescription* font = pango_font_description_from_string("sans-serif");
  // An absolute size is in pixels times PANGO_SCALE rather than points: 13 pixels become 13 * 1024
  // = 13312.
  pango_font_description_set_absolute_size(font, pixelSize * PANGO_SCALE);
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);
  pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
  return layout;
}

toolkit::TextMetrics CairoText::MeasureText(std::string_view text, double pixelSize) {
  PangoLayout* layout = LaidOut(text, pixelSize);
  PangoRectangle logical{};
  pango_layout_line_get_pixel_extents(pango_layout_get_line_readonly(layout, 0), nullptr, &logical);
  PangoFont* font = pango_context_load_font(context_, pango_layout_get_font_description(layout));
  PangoFontMetrics* metrics = pango_font_get_metrics(font, pango_language_from_string("en"));
  // Rounds up, so a part of a pixel counts as a whole one: 10496 units are 10.25 pixels and give
  // 11. Ascent and descent come from the font, not from the letters in `text`.
  const auto pixels = [](int units) {
    return static_cast<int>(std::ceil(static_cast<double>(units) / PANGO_SCALE));
  };
  const toolkit::TextMetrics measured{logical.width, pixels(pango_font_metrics_get_ascent(metrics)),
                                      pixels(pango_font_metrics_get_descent(metrics))};
  pango_font_metrics_unref(metrics);
  g_object_unref(font);
  g_object_unref(layout);
  return measured;
}

// Finds the pixels really touched by painting white on black and scanning. The box is relative to
// the pen's start on the baseline, so rows above the baseline are negative. Text that leaves no
// mark returns the box as it was constructed.
toolkit::PixelRect CairoText::MeasureInk(std::string_view text, double pixelSize) {
  PangoLayout* layout = LaidOut(text, pixelSize);
  PangoRectangle ink{};
  pango_layout_line_get_pixel_extents(pango_layout_get_line_readonly(layout, 0), &ink, nullptr);
  g_object_unref(layout);
  // Room for any smoothing around the outlines' box.
  const int margin = 8 + static_cast<int>(pixelSize / 4);
  // Places the outlines' corner exactly at the margin. At 13 pixels the margin is 8 + 3 = 11; with
  // ink.y = -9 the baseline is row 20, and a mark in row 11 is reported as -9.
  const int x = margin - ink.x;
  const int baseline = margin - ink.y;
  toolkit::FormImage drawn(ink.width + 2 * margin, ink.height + 2 * margin, {0, 0, 0});
  PaintText(drawn, drawn.Bounds(), x, baseline, text, pixelSize, {255, 255, 255});
  toolkit::PixelRect box;
  for (int y = 0; y < drawn.Height(); ++y) {
    for (int column = 0; column < drawn.Width(); ++column) {
      if (drawn.Row(y)[column] != 0) box = Unite(box, {column - x, y - baseline, 1, 1});
    }
  }
  return box;
}

// `x` and `baseline` give the pen's start in image coordinates, not the text's top left corner.
// Cairo takes colour parts from 0 to 1, hence the division by 255.0.
void CairoText::PaintText(toolkit::FormImage& image, const toolkit::PixelRect& clip, int x,
                          int baseline, std::string_view text, double pixelSize,
                          toolkit::Rgb colour) {
  PangoLayout* layout = LaidOut(text, pixelSize);
  DrawnByCairo(image, clip, [&](cairo_t* cairo) {
    cairo_set_source_rgb(cairo, colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0);
    cairo_move_to(cairo, x, baseline);
    pango_cairo_show_layout_line(cairo, pango_layout_get_line_readonly(layout, 0));
  });
  g_object_unref(layout);
}

}  // namespace oracle
