#pragma once

#include <map>

#include "platform/win32/Windows.h"

namespace win32 {

// The system's default GUI font face at a given pixel height (the character height, without
// internal leading, as a negative LOGFONT height asks for). Raises ToolkitFailure when the
// system cannot make it.
HFONT CreateGuiFont(int pixelHeight);

// The character height in pixels of a font of `points` at `dpi` dots per inch.
int FontPixelHeight(float points, int dpi);

// The GUI font at each size in use, made once and kept until the cache goes.
class FontCache {
 public:
  FontCache() = default;
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  HFONT AtPoints(float points);

 private:
  std::map<int, HFONT> fonts_;  // by pixel height
};

}  // namespace win32
