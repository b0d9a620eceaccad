#include "platform/x11/X11Text.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "toolkit/kit/Error.h"

namespace x11 {
namespace {

// The server's product of two 8-bit values, rounded as its compositing rounds it.
std::uint32_t Multiply(std::uint32_t a, std::uint32_t b) {
  const std::uint32_t t = a * b + 0x80;
  return ((t >> 8) + t) >> 8;
}

// The colour laid over a pixel through a coverage of the same layout, channel by channel.
std::uint32_t Over(std::uint32_t colour, std::uint32_t coverage, std::uint32_t pixel) {
  std::uint32_t result = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const std::uint32_t m = (coverage >> shift) & 0xFF;
    const std::uint32_t value =
        Multiply((colour >> shift) & 0xFF, m) + Multiply((pixel >> shift) & 0xFF, 255 - m);
    result |= std::min<std::uint32_t>(value, 255) << shift;
  }
  return result;
}

// Coverages add up where glyphs overlap, each channel at most full.
std::uint32_t Add(std::uint32_t a, std::uint32_t b) {
  std::uint32_t result = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    result |= std::min<std::uint32_t>(((a >> shift) & 0xFF) + ((b >> shift) & 0xFF), 255) << shift;
  }
  return result;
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
  for (const auto& [pixels, font] : opened_) XftFontClose(connection_.Dpy(), font);
}

XftFont& X11Text::AtPixelSize(double exact) {
  // A whole pixel size, as the Wayland backend's fcft and GDI draw at: a fractional one gives
  // other hinted advances (Noto Sans at 9.64 pixels is 2 pixels narrower over "VeY" than at 10),
  // and the strip would set its texts differently on the same pixels.
  const double pixels = std::max(1.0, std::round(exact));
  const auto found = opened_.find(pixels);
  if (found != opened_.end()) return *found->second;
  XftFont* font = XftFontOpen(connection_.Dpy(), connection_.ScreenNumber(), XFT_FAMILY,
                              XftTypeString, "sans-serif", XFT_PIXEL_SIZE, XftTypeDouble, pixels,
                              XFT_ANTIALIAS, XftTypeBool, True, nullptr);
  if (font == nullptr) {
    char size[32];
    std::snprintf(size, sizeof size, "%.1f", pixels);
    throw toolkit::ToolkitError(toolkit::ErrorKind::ToolkitFailure,
                                std::string("no usable sans-serif font at ") + size +
                                    " pixels; install one, such as fonts-dejavu-core");
  }
  opened_.emplace(pixels, font);
  return *font;
}

toolkit::TextMetrics X11Text::Measure(std::string_view text, double pixelSize) {
  XftFont& font = AtPixelSize(pixelSize);
  XGlyphInfo extents{};
  XftTextExtentsUtf8(connection_.Dpy(), &font, reinterpret_cast<const FcChar8*>(text.data()),
                     static_cast<int>(text.size()), &extents);
  return {extents.xOff, font.ascent, font.descent};
}

std::vector<FT_UInt> X11Text::GlyphsOf(XftFont& font, std::string_view text) const {
  std::vector<FT_UInt> glyphs;
  const auto* next = reinterpret_cast<const FcChar8*>(text.data());
  int left = static_cast<int>(text.size());
  FcChar32 character = 0;
  for (int length = 0; left > 0 && (length = FcUtf8ToUcs4(next, &character, left)) > 0;) {
    glyphs.push_back(XftCharIndex(connection_.Dpy(), &font, character));
    next += length;
    left -= length;
  }
  return glyphs;
}

std::vector<const X11Text::Glyph*> X11Text::Coverage(XftFont& font,
                                                     const std::vector<FT_UInt>& glyphs) {
  Display* display = connection_.Dpy();
  // The unknown glyphs side by side, a column apart, on one black pixmap; they are known only
  // once the server has given their pixels.
  std::map<FT_UInt, std::pair<Glyph, int>> missing;  // each with its column
  int width = 0;
  int height = 0;
  std::vector<FT_UInt> wanted = glyphs;
  const bool unknown = std::any_of(glyphs.begin(), glyphs.end(), [&](FT_UInt glyph) {
    return !glyphs_.contains({&font, glyph});
  });
  // With the first glyph it lacks, the font gets all of printable ASCII at once: a clock that
  // shows a new digit each second would otherwise wait for the server in each of its first
  // seconds.
  if (unknown) {
    for (FcChar32 character = 0x20; character < 0x7F; ++character) {
      wanted.push_back(XftCharIndex(display, &font, character));
    }
  }
  for (const FT_UInt glyph : wanted) {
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
  std::vector<const Glyph*> result;
  for (const FT_UInt glyph : glyphs) result.push_back(&glyphs_.at({&font, glyph}));
  return result;
}

void X11Text::Paint(toolkit::FormImage& image, const toolkit::PixelRect& clip, int x, int baseline,
                    std::string_view text, double pixelSize, toolkit::Rgb colour) {
  XftFont& font = AtPixelSize(pixelSize);
  const std::vector<const Glyph*> glyphs = Coverage(font, GlyphsOf(font, text));
  // The coverage of the whole text, over the box its glyphs ink.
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
  std::vector<std::uint32_t> coverage(static_cast<std::size_t>(ink.width) * ink.height, 0);
  pen = x;
  for (const Glyph* glyph : glyphs) {
    const int left = pen - glyph->x - ink.x;
    const int top = baseline - glyph->y - ink.y;
    for (int y = 0; y < glyph->height && !glyph->coverage.empty(); ++y) {
      for (int column = 0; column < glyph->width; ++column) {
        std::uint32_t& sum =
            coverage[static_cast<std::size_t>(top + y) * ink.width + left + column];
        sum = Add(sum, glyph->coverage[static_cast<std::size_t>(y) * glyph->width + column]);
      }
    }
    pen += glyph->advance;
  }
  const std::uint32_t pixelColour = toolkit::FormImage::PixelOf(colour);
  for (int y = painted.y; y < painted.y + painted.height; ++y) {
    std::uint32_t* row = image.Row(y);
    const std::uint32_t* sums = coverage.data() + static_cast<std::size_t>(y - ink.y) * ink.width;
    for (int column = painted.x; column < painted.x + painted.width; ++column) {
      const std::uint32_t m = sums[column - ink.x];
      if (m != 0) row[column] = Over(pixelColour, m, row[column]);
    }
  }
}

}  // namespace x11
