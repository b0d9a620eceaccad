#pragma once

// fcft's header is C only, so the backend reaches the few calls it makes through these.

#include <pixman.h>
#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

struct fcft_font;

// One rasterized glyph: its image (a8 coverage, or colour for colour fonts), where the image
// stands from the pen on the baseline, and how far it moves the pen.
struct ShimGlyph {
  pixman_image_t* image;
  int x;
  int y;
  int width;
  int height;
  int advance;
};

// Once per program, before the first font and after the last.
bool ShimFontsInit(void);
void ShimFontsFini(void);
// A font by fontconfig name ("sans-serif") and attributes ("pixelsize=9.6:antialias=true"); null
// when fontconfig has none to give.
struct fcft_font* ShimOpenFont(const char* name, const char* attributes);
void ShimCloseFont(struct fcft_font* font);
int ShimAscent(const struct fcft_font* font);
int ShimDescent(const struct fcft_font* font);
// Grayscale-antialiased, as the X11 backend's text is; false when the font cannot draw `cp`.
bool ShimGlyphOf(struct fcft_font* font, uint32_t cp, struct ShimGlyph* glyph);

#ifdef __cplusplus
}
#endif
