// The least a Pango client does: one line of text laid out in the default sans-serif and drawn
// once into an image surface, then nothing. What it keeps in memory is what Pango, cairo,
// HarfBuzz and fontconfig cost any program that draws text with them, which the strip's engine
// is measured against. It prints "drawn" once the line is drawn and waits to be stopped.
#include <pango/pangocairo.h>
#include <unistd.h>

#include <cstdio>

int main() {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 400, 40);
  cairo_t* cairo = cairo_create(surface);
  PangoLayout* layout = pango_cairo_create_layout(cairo);
  PangoFontDescription* font = pango_font_description_from_string("sans-serif 9");
  pango_layout_set_font_description(layout, font);
  pango_layout_set_text(layout, "15 Aug 2026 09:08:07 Ver. 2.6.4", -1);
  cairo_move_to(cairo, 4, 4);
  pango_cairo_show_layout(cairo, layout);
  cairo_surface_flush(surface);
  std::printf("drawn\n");
  std::fflush(stdout);
  pause();
  pango_font_description_free(font);
  g_object_unref(layout);
  cairo_destroy(cairo);
  cairo_surface_destroy(surface);
}
