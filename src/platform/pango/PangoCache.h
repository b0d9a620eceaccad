#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/kit/PixelGeometry.h"

// Pango's and pixman's types, named here so that a driver's header pulls in none of their
// headers.
struct _PangoFont;
struct _PangoFontDescription;
struct _PangoLayout;
union pixman_image;

namespace pango {

// A grey coverage, a byte a pixel, as pixman's a8 image, and the box it stands over relative to
// the pen on the baseline.
class Coverage {
 public:
  Coverage() = default;
  // Zero over `box`.
  explicit Coverage(const toolkit::PixelRect& box);
  ~Coverage();
  Coverage(Coverage&& other) noexcept;
  Coverage& operator=(Coverage&& other) noexcept;

  bool Empty() const { return image_ == nullptr; }
  const toolkit::PixelRect& Box() const { return box_; }
  pixman_image* Image() const { return image_; }
  std::uint8_t* Row(int y);
  const std::uint8_t* Row(int y) const { return const_cast<Coverage*>(this)->Row(y); }

 private:
  toolkit::PixelRect box_;
  pixman_image* image_ = nullptr;
};

// The default font at one pixel size: the description every layout at that size is given, its
// line, its figures, and the ink of every glyph measured at that size.
class Size {
 public:
  // Takes the description.
  Size(double pixelSize, _PangoFontDescription* font, int ascent, int descent);
  ~Size();
  Size(Size&& other) noexcept;
  Size& operator=(Size&& other) noexcept;

  double PixelSize() const { return pixelSize_; }
  _PangoFontDescription* Font() const { return font_; }
  int Ascent() const { return ascent_; }
  int Descent() const { return descent_; }

  // The readouts' characters ("-", the digits, ":" and "."), where the font sets them as one
  // plain run at whole-pixel advances, each glyph at its own advance whatever stands beside it
  // and smoothed in grey: a text of them alone is then put together from their coverage, with
  // no layout. None where the font kerns them, another font draws them, or they are drawn in
  // subpixels.
  struct Figure {
    int advance = 0;    // pixels
    Coverage coverage;  // over the glyph's ink exactly
  };
  static constexpr std::string_view FigureCharacters = "-0123456789:.";
  std::array<Figure, FigureCharacters.size()>& Figures() { return figures_; }
  const std::array<Figure, FigureCharacters.size()>& Figures() const { return figures_; }
  bool PlainFigures() const { return plainFigures_; }
  void SetPlainFigures() { plainFigures_ = true; }

  // The pixels a glyph of `font` inks at its pen, once measured, and whether it is smoothed in
  // grey; the font is kept while the size is, so no other font takes its place.
  struct GlyphInk {
    toolkit::PixelRect ink;
    bool grey = true;
  };
  const GlyphInk* InkOf(_PangoFont* font, unsigned glyph) const;
  const GlyphInk& KeepInk(_PangoFont* font, unsigned glyph, const GlyphInk& ink);

 private:
  void Release();

  double pixelSize_ = 0;
  _PangoFontDescription* font_ = nullptr;
  int ascent_ = 0;
  int descent_ = 0;
  std::array<Figure, FigureCharacters.size()> figures_{};
  bool plainFigures_ = false;
  std::map<std::pair<_PangoFont*, unsigned>, GlyphInk> glyphInk_;
};

// A text laid out at one size: its advance, the pixels it may touch and those it inks relative
// to the pen on the baseline, and, for a line of one run in grey, its coverage, through which
// painting it again lays the colour over without cairo.
class Laid {
 public:
  // Takes the layout.
  Laid(std::string text, double pixelSize, _PangoLayout* layout);
  ~Laid();
  Laid(Laid&& other) noexcept;
  Laid& operator=(Laid&& other) noexcept;

  const std::string& Text() const { return text_; }
  double PixelSize() const { return pixelSize_; }
  _PangoLayout* Layout() const { return layout_; }

  int advance = 0;
  toolkit::PixelRect reach;  // its outlines' box and the smoothing's spread around it
  // Measured when it is first asked for: painting needs only the reach.
  std::optional<toolkit::PixelRect> ink;
  // Taken when the text is first painted, not when it is only measured: a fit measures many
  // texts at a large size and paints none of them.
  bool coverageTaken = false;
  Coverage coverage;

 private:
  std::string text_;
  double pixelSize_ = 0;
  _PangoLayout* layout_ = nullptr;
};

// A few entries, the one asked for longest ago making way for a new one. Few enough that
// looking through them all costs less than a hash.
template <class Entry>
class Recent {
 public:
  explicit Recent(std::size_t capacity) : capacity_(capacity) { kept_.reserve(capacity); }

  template <class Matches>
  Entry* Find(Matches matches) {
    for (Kept& kept : kept_) {
      if (matches(kept.entry)) {
        kept.used = ++uses_;
        return &kept.entry;
      }
    }
    return nullptr;
  }
  Entry& Keep(Entry entry) {
    if (kept_.size() < capacity_) {
      kept_.push_back({std::move(entry), ++uses_});
      return kept_.back().entry;
    }
    Kept& oldest = *std::min_element(kept_.begin(), kept_.end(),
                                     [](const Kept& a, const Kept& b) { return a.used < b.used; });
    oldest = {std::move(entry), ++uses_};
    return oldest.entry;
  }

 private:
  struct Kept {
    Entry entry;
    std::uint64_t used;
  };
  std::size_t capacity_;
  std::vector<Kept> kept_;
  std::uint64_t uses_ = 0;
};

}  // namespace pango
