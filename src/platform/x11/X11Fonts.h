#pragma once

#include <X11/Xft/Xft.h>

#include <map>
#include <string_view>

#include "platform/x11/X11Connection.h"

namespace x11 {

// The toolkit's default font, fontconfig's "sans-serif", anti-aliased, opened once per pixel
// size: a label's font changes only when its size does.
class X11Fonts {
 public:
  explicit X11Fonts(const X11Connection& connection) : connection_(connection) {}
  ~X11Fonts();
  X11Fonts(const X11Fonts&) = delete;
  X11Fonts& operator=(const X11Fonts&) = delete;

  // At the nearest whole pixel size. Raises ToolkitFailure when fontconfig has no font to give.
  XftFont& AtPixelSize(double exact);
  // The box `text` (UTF-8) inks, relative to the pen at its start on the baseline, and how far
  // it advances the pen (xOff).
  XGlyphInfo Extents(XftFont& font, std::string_view text) const;

 private:
  const X11Connection& connection_;
  std::map<double, XftFont*> opened_;
};

}  // namespace x11
