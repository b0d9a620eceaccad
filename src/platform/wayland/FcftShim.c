/*
 * Forwards each call to fcft and copies the glyph fields the backend uses into a struct that C++
 * can read.
 */
#include "platform/wayland/FcftShim.h"

#include <fcft/fcft.h>

bool ShimFontsInit(void) {
  return fcft_init(FCFT_LOG_COLORIZE_NEVER, false, FCFT_LOG_CLASS_ERROR);
}

void ShimFontsFini(void) {
  fcft_fini();
}

struct fcft_font* ShimOpenFont(const char* name, const char* attributes) {
  const char* names[] = {name};
  return fcft_from_name(1, names, attributes);
}

void ShimCloseFont(struct fcft_font* font) {
  fcft_destroy(font);
}

int ShimAscent(const struct fcft_font* font) {
  return font->ascent;
}

int ShimDescent(const struct fcft_font* font) {
  return font->descent;
}

bool ShimGlyphOf(struct fcft_font* font, uint32_t cp, struct ShimGlyph* glyph) {
  const struct fcft_glyph* found = fcft_rasterize_char_utf32(font, cp, FCFT_SUBPIXEL_NONE);
  if (found == NULL) return false;
  /* The image still belongs to the font's glyph cache, so the caller must not unreference it or
     use it once the font is closed. */
  glyph->image = found->pix;
  glyph->x = found->x;
  glyph->y = found->y;
  glyph->width = found->width;
  glyph->height = found->height;
  glyph->advance = found->advance.x;
  return true;
}
