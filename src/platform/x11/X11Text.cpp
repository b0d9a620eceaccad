#include "platform/x11/X11Text.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "toolkit/kit/Error.h"

namespace x11 {
namespace {

// Pixels and coverages here are three 8-bit channels, 0x00RRGGBB. Red and blue are worked on
// together, 16 bits apart, so that neither's carry reaches the other.
constexpr std::uint32_t RedBlue = 0xFF00FF;
constexpr std::uint32_t Green = 0xFF00;

// Coverages add up where glyphs overlap, each channel at most full.
std::uint32_t Add(std::uint32_t a, std::uint32_t b) {
  std::uint32_t redBlue = (a & RedBlue) + (b & RedBlue);
  std::uint32_t green = (a & Green) + (b & Green);
  // A channel that carried into its ninth bit is full.
  redBlue |= 0x1000100 - ((redBlue >> 8) & 0x10001);
  green |= 0x10000 - ((green >> 8) & 0x100);
  return (redBlue & RedBlue) | (green & Green);
}

// Each channel of `value` times the same channel of `factor`, over 255, rounded as the server's
// compositing rounds it: t = v * f + 0x80, then (t + (t >> 8)) >> 8.
std::uint32_t Scale(std::uint32_t value, std::uint32_t factor) {
  std::uint32_t redBlue =
      ((value >> 16) & 0xFF) * ((factor >> 16) & 0xFF) << 16 | (value & 0xFF) * (factor & 0xFF);
  std::uint32_t green = ((value >> 8) & 0xFF) * ((factor >> 8) & 0xFF);
  redBlue += 0x800080;
  green += 0x80;
  redBlue = ((redBlue + ((redBlue >> 8) & RedBlue)) >> 8) & RedBlue;
  green = ((green + (green >> 8)) >> 8) & 0xFF;
  return redBlue | green << 8;
}

// The colour laid over a pixel through a coverage of the same layout, channel by channel: the
// colour's share and the pixel's, each rounded, at most full.
std::uint32_t Over(std::uint32_t colour, std::uint32_t coverage, std::uint32_t pixel) {
  if (coverage == 0xFFFFFF) return colour;
  return Add(Scale(colour, coverage), Scale(pixel, ~coverage & 0xFFFFFF));
}

// A channel's bits of a pixel read from the server, as 8 bits.
std::uint32_t ChannelOf(unsigned long pixel, unsigned long mask) {
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1u) == 0) ++shift;
  const unsigned long range = mask >> shift;
  return static_cast<std::uint32_t>((((pixel & mask) >> shift) * 255 + range / 2) / range);
}

}  // namespace

X11Text::~X11Text() {
  for (const auto& [pixels, font] : opened_) XftFontClose(connection_.Dpy(), font.xft);
}

X11Text::Font& X11Text::AtPixelSize(double exact) {
  // A whole pixel size, as the Wayland backend's fcft and GDI draw at: a fractional one gives
  // other hinted advances (Noto Sans at 9.64 pixels is 2 pixels narrower over "VeY" than at 10),
  // and the strip would set its texts differently on the same pixels.
  const double pixels = std::max(1.0, std::round(exact));
  const auto found = opened_.find(pixels);
  if (found != opened_.end()) return found->second;
  Display* display = connection_.Dpy();
  XftFont* xft =
      XftFontOpen(display, connection_.ScreenNumber(), XFT_FAMILY, XftTypeString, "sans-serif",
                  XFT_PIXEL_SIZE, XftTypeDouble, pixels, XFT_ANTIALIAS, XftTypeBool, True, nullptr);
  if (xft == nullptr) {
    char size[32];
    std::snprintf(size, sizeof size, "%.1f", pixels);
    throw toolkit::ToolkitError(toolkit::ErrorKind::ToolkitFailure,
                                std::string("no usable sans-serif font at ") + size +
                                    " pixels; install one, such as fonts-dejavu-core");
  }
  Font& font = opened_.emplace(pixels, Font{xft, {}}).first->second;
  // All of printable ASCII at once: a clock that shows a new digit each second would otherwise
  // wait for the server in each of its first seconds.
  std::vector<FT_UInt> printable;
  for (FcChar32 character = Font::FirstPrintable; character < Font::EndPrintable; ++character) {
    printable.push_back(XftCharIndex(display, xft, character));
  }
  Load(*xft, printable);
  for (std::size_t i = 0; i < printable.size(); ++i) {
    font.printable[i] = &glyphs_.at({xft, printable[i]});
  }
  return font;
}

toolkit::TextMetrics X11Text::Measure(std::string_view text, double pixelSize) {
  Font& font = AtPixelSize(pixelSize);
  // Xft's extents of a text move the pen by the sum of its glyphs' advances.
  int advance = 0;
  for (const Glyph* glyph : GlyphsOf(font, text)) advance += glyph->advance;
  return {advance, font.xft->ascent, font.xft->descent};
}

const std::vector<const X11Text::Glyph*>& X11Text::GlyphsOf(Font& font, std::string_view text) {
  run_.clear();
  unknown_.clear();
  const auto* next = reinterpret_cast<const FcChar8*>(text.data());
  int left = static_cast<int>(text.size());
  while (left > 0) {
    const Glyph* glyph = *next >= Font::FirstPrintable && *next < Font::EndPrintable
                             ? font.printable[*next - Font::FirstPrintable]
                             : nullptr;
    int length = 1;
    if (glyph == nullptr) {
      FcChar32 character = 0;
      length = FcUtf8ToUcs4(next, &character, left);
      if (length <= 0) break;
      const FT_UInt index = XftCharIndex(connection_.Dpy(), font.xft, character);
      const auto known = glyphs_.find({font.xft, index});
      if (known != glyphs_.end()) {
        glyph = &known->second;
      } else {
        unknown_.push_back(index);
      }
    }
    run_.push_back(glyph);  // none yet: loaded below
    next += length;
    left -= length;
  }
  if (unknown_.empty()) return run_;
  Load(*font.xft, unknown_);
  auto index = unknown_.begin();
  for (const Glyph*& glyph : run_) {
    if (glyph == nullptr) glyph = &glyphs_.at({font.xft, *index++});
  }
  return run_;
}

void X11Text::Load(XftFont& font, const std::vector<FT_UInt>& glyphs) {
  Display* display = connection_.Dpy();
  // The unknown glyphs side by side, a column apart, on one black pixmap; they are known only
  // once the server has given their pixels.
  std::map<FT_UInt, std::pair<Glyph, int>> missing;  // each with its column
  int width = 0;
  int height = 0;
  for (const FT_UInt glyph : glyphs) {
    if (glyphs_.contains({&font, glyph}) || missing.contains(glyph)) continue;
    XGlyphInfo info{};
    XftGlyphExtents(display, &font, &glyph, 1, &info);
    const Glyph known{info.x, info.y, info.width, info.height, info.xOff, {}};
    if (info.width == 0 || info.height == 0) {
      glyphs_.emplace(std::pair{&font, glyph}, known);
      continue;
    }
    missing.emplace(glyph, std::pair{known, width});
    width += info.width + 1;
    height = std::max<int>(height, info.height);
  }
  if (!missing.empty()) {
    const Pixmap pixmap = XCreatePixmap(display, connection_.Root(), static_cast<unsigned>(width),
                                        static_cast<unsigned>(height), connection_.Depth());
    XGCValues values{};
    values.foreground = connection_.Pixel({0, 0, 0});
    values.graphics_exposures = False;
    const GC gc = XCreateGC(display, pixmap, GCForeground | GCGraphicsExposures, &values);
    XFillRectangle(display, pixmap, gc, 0, 0, static_cast<unsigned>(width),
                   static_cast<unsigned>(height));
    XftDraw* draw =
        XftDrawCreate(display, pixmap, connection_.ColourVisual(), connection_.ColourMap());
    XftColor white{};
    white.pixel = connection_.Pixel({255, 255, 255});
    white.color = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
    for (const auto& [glyph, placed] : missing) {
      XftDrawGlyphs(draw, &white, &font, placed.second + placed.first.x, placed.first.y, &glyph, 1);
    }
    XImage* read = XGetImage(display, pixmap, 0, 0, static_cast<unsigned>(width),
                             static_cast<unsigned>(height), AllPlanes, ZPixmap);
    XftDrawDestroy(draw);
    XFreeGC(display, gc);
    XFreePixmap(display, pixmap);
    if (read == nullptr) {
      throw toolkit::ToolkitError(toolkit::ErrorKind::ToolkitFailure,
                                  "the server gave no image of the text's glyphs");
    }
    const Visual* visual = connection_.ColourVisual();
    for (auto& [glyph, placed] : missing) {
      Glyph& known = placed.first;
      known.coverage.resize(static_cast<std::size_t>(known.width) * known.height);
      for (int y = 0; y < known.height; ++y) {
        for (int x = 0; x < known.width; ++x) {
          const unsigned long pixel = XGetPixel(read, placed.second + x, y);
          known.coverage[static_cast<std::size_t>(y) * known.width + x] =
              ChannelOf(pixel, visual->red_mask) << 16 | ChannelOf(pixel, visual->green_mask) << 8 |
              ChannelOf(pixel, visual->blue_mask);
        }
      }
      glyphs_.emplace(std::pair{&font, glyph}, std::move(known));
    }
    XDestroyImage(read);
  }
}

void X11Text::Paint(toolkit::FormImage& image, const toolkit::PixelRect& clip, int x, int baseline,
                    std::string_view text, double pixelSize, toolkit::Rgb colour) {
  const std::vector<const Glyph*>& glyphs = GlyphsOf(AtPixelSize(pixelSize), text);
  // The box the glyphs ink; only its part inside the clip is put together.
  toolkit::PixelRect ink;
  int pen = x;
  for (const Glyph* glyph : glyphs) {
    if (!glyph->coverage.empty()) {
      ink = Unite(ink, {pen - glyph->x, baseline - glyph->y, glyph->width, glyph->height});
    }
    pen += glyph->advance;
  }
  const toolkit::PixelRect painted = Intersect(Intersect(ink, clip), image.Bounds());
  if (painted.Empty()) return;
  coverage_.assign(static_cast<std::size_t>(painted.width) * painted.height, 0);
  pen = x;
  int summedTo = painted.x;  // no glyph so far has covered a column from here on
  for (const Glyph* glyph : glyphs) {
    const toolkit::PixelRect box{pen - glyph->x, baseline - glyph->y, glyph->width, glyph->height};
    const toolkit::PixelRect part = Intersect(box, painted);
    // Where the glyph overlaps none before it, its coverage is the sum.
    const bool alone = part.x >= summedTo;
    for (int y = part.y; y < part.y + part.height; ++y) {
      const std::uint32_t* from =
          glyph->coverage.data() + static_cast<std::size_t>(y - box.y) * box.width + part.x - box.x;
      std::uint32_t* sums = coverage_.data() +
                            static_cast<std::size_t>(y - painted.y) * painted.width + part.x -
                            painted.x;
      if (alone) {
        std::copy_n(from, part.width, sums);
        continue;
      }
      for (int column = 0; column < part.width; ++column) {
        sums[column] = Add(sums[column], from[column]);
      }
    }
    if (!part.Empty()) summedTo = std::max(summedTo, part.x + part.width);
    pen += glyph->advance;
  }
  const std::uint32_t pixelColour = toolkit::FormImage::PixelOf(colour);
  // The background is taken to be what the corner of the text's box shows.
  const Blend& blend = BlendOver(pixelColour, image.Row(painted.y)[painted.x]);
  for (int y = 0; y < painted.height; ++y) {
    std::uint32_t* row = image.Row(painted.y + y) + painted.x;
    const std::uint32_t* sums = coverage_.data() + static_cast<std::size_t>(y) * painted.width;
    for (int column = 0; column < painted.width; ++column) {
      const std::uint32_t m = sums[column];
      if (m == 0) continue;
      std::uint32_t& pixel = row[column];
      // Each channel of the blend depends on that channel alone.
      pixel = pixel == blend.pixel
                  ? (blend.over[m & 0xFF] & 0xFF) | (blend.over[(m >> 8) & 0xFF] & 0xFF00) |
                        (blend.over[m >> 16] & 0xFF0000)
                  : Over(pixelColour, m, pixel);
    }
  }
}

const X11Text::Blend& X11Text::BlendOver(std::uint32_t colour, std::uint32_t pixel) {
  for (std::size_t i = 0; i < blends_.size(); ++i) {
    if (blends_[i].colour == colour && blends_[i].pixel == pixel) {
      lastBlend_ = i;
      return blends_[i];
    }
  }
  // The one used longer ago makes way.
  lastBlend_ = 1 - lastBlend_;
  Blend& blend = blends_[lastBlend_];
  blend.colour = colour;
  blend.pixel = pixel;
  for (std::uint32_t m = 0; m < 256; ++m) blend.over[m] = Over(colour, m * 0x010101, pixel);
  return blend;
}

}  // namespace x11
