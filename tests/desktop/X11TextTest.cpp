// The X11 driver puts its texts together from glyph coverages the server drew once: they must
// be the very pixels the server's own Xft drawing makes, in grey and in subpixel text, where
// glyphs overlap, over light and dark backgrounds and cut by a clip; and it measures them from
// the same glyphs, as far as Xft itself would.
// gtest first: Xlib defines None.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xft/Xft.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <string>

#include "ClientEnvironment.h"
#include "DesktopSession.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11Text.h"
#include "toolkit/kit/FormImage.h"

namespace {

using toolkit::FormImage;
using toolkit::PixelRect;
using toolkit::Rgb;

constexpr int Width = 420;
constexpr int Height = 64;
constexpr PixelRect Clip{3, 30, 400, 29};  // cuts the first glyph and the tops of tall ones
// Bands of another colour across the background, under the text as a bevel's lines may be.
constexpr PixelRect Bands[] = {{0, 38, Width, 2}, {60, 0, 3, Height}};
constexpr Rgb BandColour{90, 160, 30};

// The text drawn by Xft on the server over `back` and its bands, read back.
FormImage ServerText(const x11::X11Connection& connection, const char* text, double pixels,
                     Rgb back, Rgb colour) {
  Display* display = connection.Dpy();
  const Pixmap pixmap =
      XCreatePixmap(display, connection.Root(), Width, Height, connection.Depth());
  const GC gc = XCreateGC(display, pixmap, 0, nullptr);
  XSetForeground(display, gc, connection.Pixel(back));
  XFillRectangle(display, pixmap, gc, 0, 0, Width, Height);
  XSetForeground(display, gc, connection.Pixel(BandColour));
  for (const PixelRect& band : Bands) {
    XFillRectangle(display, pixmap, gc, band.x, band.y, static_cast<unsigned>(band.width),
                   static_cast<unsigned>(band.height));
  }
  XftDraw* draw = XftDrawCreate(display, pixmap, connection.ColourVisual(), connection.ColourMap());
  XRectangle clip{Clip.x, Clip.y, Clip.width, Clip.height};
  XftDrawSetClipRectangles(draw, 0, 0, &clip, 1);
  XftFont* font =
      XftFontOpen(display, connection.ScreenNumber(), XFT_FAMILY, XftTypeString, "sans-serif",
                  XFT_PIXEL_SIZE, XftTypeDouble, pixels, XFT_ANTIALIAS, XftTypeBool, True, nullptr);
  XftColor xftColour{};
  xftColour.pixel = connection.Pixel(colour);
  xftColour.color = {static_cast<unsigned short>(colour.red * 257),
                     static_cast<unsigned short>(colour.green * 257),
                     static_cast<unsigned short>(colour.blue * 257), 0xFFFF};
  XftDrawStringUtf8(draw, &xftColour, font, 1, 44, reinterpret_cast<const FcChar8*>(text),
                    static_cast<int>(std::char_traits<char>::length(text)));
  XImage* read = XGetImage(display, pixmap, 0, 0, Width, Height, AllPlanes, ZPixmap);
  FormImage image(Width, Height, back);
  for (int y = 0; y < Height; ++y) {
    for (int x = 0; x < Width; ++x) image.Row(y)[x] = XGetPixel(read, x, y) & 0xFFFFFF;
  }
  XDestroyImage(read);
  XftFontClose(display, font);
  XftDrawDestroy(draw);
  XFreeGC(display, gc);
  XFreePixmap(display, pixmap);
  return image;
}

// How Xft itself measures the text: its advance, and the font's ascent and descent.
toolkit::TextMetrics XftMetrics(const x11::X11Connection& connection, const char* text,
                                double pixels) {
  Display* display = connection.Dpy();
  XftFont* font =
      XftFontOpen(display, connection.ScreenNumber(), XFT_FAMILY, XftTypeString, "sans-serif",
                  XFT_PIXEL_SIZE, XftTypeDouble, pixels, XFT_ANTIALIAS, XftTypeBool, True, nullptr);
  XGlyphInfo extents{};
  XftTextExtentsUtf8(display, font, reinterpret_cast<const FcChar8*>(text),
                     static_cast<int>(std::char_traits<char>::length(text)), &extents);
  const toolkit::TextMetrics metrics{extents.xOff, font->ascent, font->descent};
  XftFontClose(display, font);
  return metrics;
}

// A font, and the rendering the server's resources ask Xft for: grey or subpixel text.
struct TextSetup {
  const char* font;
  const char* rendering;
  const char* resources;
};

class X11TextTest : public testing::TestWithParam<TextSetup> {};

TEST_P(X11TextTest, TextIsTheServersOwnDrawing) {
  if (const std::optional<std::string> missing = desktop::FontMissing(GetParam().font)) {
    GTEST_SKIP() << *missing;
  }
  desktop::DesktopSession session({.font = GetParam().font});
  setenv("DISPLAY", session.DisplayName().c_str(), 1);
  setenv("FONTCONFIG_FILE", session.FontConfig().c_str(), 1);
  // Beyond ASCII, strokes laid over glyphs (their coverages add up past full), and cut short
  // where the UTF-8 breaks.
  const char* texts[] = {"VeY AV WAVE Ty ffl fi",
                         "12:35:01 25 Dec 2026",
                         "Ver. 2.6.4 X: 450",
                         "jjj /// Exit",
                         "25 d\xC3\xA9\x63. 2026 \xC3\xBC",
                         "l\xCC\xB6 H\xCC\xB8 O\xCC\xB6",
                         "X: 450\xFF 12"};
  const double sizes[] = {9, 12, 16, 24};
  const struct {
    Rgb back;
    Rgb colour;
  } colours[] = {{{255, 228, 196}, {0, 0, 0}},
                 {{0, 0, 0}, {255, 255, 255}},
                 {{212, 208, 200}, {10, 100, 200}},
                 {{212, 208, 200}, {200, 30, 60}}};
  // Xft takes its rendering from the resources as the connection opens.
  const char* resources = GetParam().resources;
  XChangeProperty(session.Dpy(), DefaultRootWindow(session.Dpy()), XA_RESOURCE_MANAGER, XA_STRING,
                  8, PropModeReplace, reinterpret_cast<const unsigned char*>(resources),
                  static_cast<int>(std::char_traits<char>::length(resources)));
  XSync(session.Dpy(), False);
  const toolkit::AppInfo app{"x11_text_test", 0, 0, 0};
  x11::X11Connection connection(app);
  x11::X11Text text(connection);
  for (const char* string : texts) {
    for (const double pixels : sizes) {
      SCOPED_TRACE(std::string(string) + " at " + std::to_string(pixels));
      const toolkit::TextMetrics measured = text.Measure(string, pixels);
      const toolkit::TextMetrics xft = XftMetrics(connection, string, pixels);
      EXPECT_EQ(measured.advance, xft.advance);
      EXPECT_EQ(measured.ascent, xft.ascent);
      EXPECT_EQ(measured.descent, xft.descent);
      for (const auto& c : colours) {
        FormImage drawn(Width, Height, c.back);
        for (const PixelRect& band : Bands) drawn.Fill(band, BandColour);
        text.Paint(drawn, Clip, 1, 44, string, pixels, c.colour);
        const FormImage server = ServerText(connection, string, pixels, c.back, c.colour);
        int differ = 0;
        int inked = 0;
        std::string first;
        for (int y = 0; y < Height; ++y) {
          for (int x = 0; x < Width; ++x) {
            const std::uint32_t shown = server.Row(y)[x];
            inked += shown != FormImage::PixelOf(c.back) && shown != FormImage::PixelOf(BandColour);
            if (drawn.Row(y)[x] == server.Row(y)[x]) continue;
            if (differ++ == 0) first = std::to_string(x) + "," + std::to_string(y);
          }
        }
        EXPECT_GT(inked, 20) << "the server drew no text";
        EXPECT_EQ(differ, 0) << "pixels differ from the server's, first at " << first;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Fonts, X11TextTest,
                         testing::Values(TextSetup{desktop::DejaVuSans, "Grey", "Xft.rgba: none\n"},
                                         TextSetup{desktop::DejaVuSans, "Subpixel",
                                                   "Xft.rgba: rgb\nXft.lcdfilter: lcddefault\n"},
                                         TextSetup{desktop::NotoSans, "Grey", "Xft.rgba: none\n"},
                                         TextSetup{desktop::NotoSans, "Subpixel",
                                                   "Xft.rgba: rgb\nXft.lcdfilter: lcddefault\n"}),
                         [](const testing::TestParamInfo<TextSetup>& param) {
                           return desktop::FontName(param.param.font) + param.param.rendering;
                         });

}  // namespace
