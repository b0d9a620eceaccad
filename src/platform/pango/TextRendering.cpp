#include "platform/pango/TextRendering.h"

#include <cairo.h>

namespace pango {

cairo_font_options_t* CairoFontOptions(const TextRendering& rendering) {
  using Subpixel = TextRendering::Subpixel;
  using Hinting = TextRendering::Hinting;
  cairo_font_options_t* options = cairo_font_options_create();
  if (rendering.antialias == false) {
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
  } else if (rendering.subpixel) {
    // An order asks for subpixel smoothing, "none" for grey, as Xft reads Xft.rgba.
    if (*rendering.subpixel == Subpixel::None) {
      cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    } else {
      cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_SUBPIXEL);
      cairo_font_options_set_subpixel_order(options, [&] {
        switch (*rendering.subpixel) {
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
  } else if (rendering.antialias == true) {
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  }
  if (rendering.hinting) {
    cairo_font_options_set_hint_style(options, [&] {
      switch (*rendering.hinting) {
        case Hinting::None:
          return CAIRO_HINT_STYLE_NONE;
        case Hinting::Slight:
          return CAIRO_HINT_STYLE_SLIGHT;
        case Hinting::Medium:
          return CAIRO_HINT_STYLE_MEDIUM;
        default:
          return CAIRO_HINT_STYLE_FULL;
      }
    }());
  }
  // Whole-pixel ascents, descents and advances: a label's line and its text's width are whole
  // pixels, as the layout places them.
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
  return options;
}

}  // namespace pango
