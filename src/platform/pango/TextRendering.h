#pragma once

#include <optional>

struct _cairo_font_options;

// Xlib's None is a macro; the X11 driver includes this after it.
#pragma push_macro("None")
#undef None

namespace pango {

// How the desktop asks text to be rasterized (on X11 its Xft.antialias, Xft.rgba, Xft.hinting
// and Xft.hintstyle resources). What it leaves unset stays unset, so fontconfig's own settings
// for each font apply, as they do in every other program of the desktop.
struct TextRendering {
  std::optional<bool> antialias;
  enum class Subpixel { None, Rgb, Bgr, Vrgb, Vbgr };
  std::optional<Subpixel> subpixel;
  enum class Hinting { None, Slight, Medium, Full };
  std::optional<Hinting> hinting;
  friend bool operator==(const TextRendering&, const TextRendering&) = default;
};

// Cairo's font options for `rendering`: what it sets, cairo's defaults elsewhere, and hinted
// metrics always, as the layout places text on whole pixels. The caller destroys them.
_cairo_font_options* CairoFontOptions(const TextRendering& rendering);

}  // namespace pango

#pragma pop_macro("None")
