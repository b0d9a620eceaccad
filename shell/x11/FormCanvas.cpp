/*
 * Keeps a window's picture in two off-screen pixmaps: a persistent image of background and lines,
 * and a frame composed over it. RestoreFrame copies an area of the first into the second,
 * ClipFrame limits what is then drawn there, and Present copies the result to the window. Fills,
 * lines and copies share one graphics context whose clip carries over from call to call.
 * RestoreFrame clears that clip, so it has to come before ClipFrame.
 */
#include "FormCanvas.h"

namespace x11 {

FormCanvas::FormCanvas(const X11Connection& connection, Window window, int width, int height,
                       toolkit::Rgb back)
    : connection_(connection), window_(window), width_(width), height_(height), back_(back) {
  XGCValues values{};
  // Width 0 selects the server's thin line, and CapNotLast leaves out its end point: a line from x
  // 0 to 5 covers pixels 0 to 4.
  values.line_width = 0;
  values.cap_style = CapNotLast;
  // Otherwise the copies between images would fill the event queue with NoExpose events.
  values.graphics_exposures = False;
  gc_ = XCreateGC(connection_.Dpy(), window_, GCLineWidth | GCCapStyle | GCGraphicsExposures,
                  &values);
  CreateImages();
  FillPersistent();
  RestoreFrame(Bounds());
}

FormCanvas::~FormCanvas() {
  FreeImages();
  XFreeGC(connection_.Dpy(), gc_);
}

// The server rejects a pixmap with a zero side, so width_ and height_ must be at least 1.
void FormCanvas::CreateImages() {
  Display* display = connection_.Dpy();
  const auto width = static_cast<unsigned>(width_);
  const auto height = static_cast<unsigned>(height_);
  persistent_ = XCreatePixmap(display, window_, width, height, connection_.Depth());
  frame_ = XCreatePixmap(display, window_, width, height, connection_.Depth());
  frameText_ = XftDrawCreate(display, frame_, connection_.ColourVisual(), connection_.ColourMap());
}

void FormCanvas::FreeImages() {
  XftDrawDestroy(frameText_);
  XFreePixmap(connection_.Dpy(), frame_);
  XFreePixmap(connection_.Dpy(), persistent_);
}

// Keeps the part of the persistent image that fits both sizes: going from 374 x 52 to 300 x 60
// copies 300 x 52 and leaves the rest in the back colour. The new frame's contents are undefined
// until RestoreFrame fills it.
void FormCanvas::Resize(int width, int height) {
  Display* display = connection_.Dpy();
  const Pixmap old = persistent_;
  const PixelRect kept = Intersect(Bounds(), {0, 0, width, height});
  XftDrawDestroy(frameText_);
  XFreePixmap(display, frame_);
  width_ = width;
  height_ = height;
  CreateImages();
  // Besides painting the background, this lifts any clip ClipFrame left in gc_, which would cut
  // the copy below.
  FillPersistent();
  XCopyArea(display, old, persistent_, gc_, 0, 0, static_cast<unsigned>(kept.width),
            static_cast<unsigned>(kept.height), 0, 0);
  XFreePixmap(display, old);
}

void FormCanvas::FillPersistent() {
  XSetClipMask(connection_.Dpy(), gc_, None);
  XSetForeground(connection_.Dpy(), gc_, connection_.Pixel(back_));
  XFillRectangle(connection_.Dpy(), persistent_, gc_, 0, 0, static_cast<unsigned>(width_),
                 static_cast<unsigned>(height_));
}

void FormCanvas::PersistentLine(int x1, int y1, int x2, int y2, toolkit::Rgb colour) {
  XSetClipMask(connection_.Dpy(), gc_, None);
  XSetForeground(connection_.Dpy(), gc_, connection_.Pixel(colour));
  XDrawLine(connection_.Dpy(), persistent_, gc_, x1, y1, x2, y2);
}

void FormCanvas::RestoreFrame(const PixelRect& area) {
  XSetClipMask(connection_.Dpy(), gc_, None);
  XCopyArea(connection_.Dpy(), persistent_, frame_, gc_, area.x, area.y,
            static_cast<unsigned>(area.width), static_cast<unsigned>(area.height), area.x, area.y);
}

// Text does not go through gc_, so the Xft drawing needs the same clip set separately.
// RestoreFrame, PersistentLine and Present lift only the one in gc_.
void FormCanvas::ClipFrame(const PixelRect& clip) {
  XRectangle rectangle{static_cast<short>(clip.x), static_cast<short>(clip.y),
                       static_cast<unsigned short>(clip.width),
                       static_cast<unsigned short>(clip.height)};
  XSetClipRectangles(connection_.Dpy(), gc_, 0, 0, &rectangle, 1, Unsorted);
  XftDrawSetClipRectangles(frameText_, 0, 0, &rectangle, 1);
}

void FormCanvas::FillFrame(const PixelRect& area, toolkit::Rgb colour) {
  XSetForeground(connection_.Dpy(), gc_, connection_.Pixel(colour));
  XFillRectangle(connection_.Dpy(), frame_, gc_, area.x, area.y, static_cast<unsigned>(area.width),
                 static_cast<unsigned>(area.height));
}

void FormCanvas::FrameLine(int x1, int y1, int x2, int y2, toolkit::Rgb colour) {
  XSetForeground(connection_.Dpy(), gc_, connection_.Pixel(colour));
  XDrawLine(connection_.Dpy(), frame_, gc_, x1, y1, x2, y2);
}

void FormCanvas::FrameText(XftFont& font, int x, int baseline, std::string_view text,
                           toolkit::Rgb colour) {
  XftColor xftColour{};
  xftColour.pixel = connection_.Pixel(colour);
  // Xft takes 16-bit channels; multiplying by 257 maps 0 to 0 and 255 to exactly 65535.
  xftColour.color = {static_cast<unsigned short>(colour.red * 257),
                     static_cast<unsigned short>(colour.green * 257),
                     static_cast<unsigned short>(colour.blue * 257), 0xFFFF};
  XftDrawStringUtf8(frameText_, &xftColour, &font, x, baseline,
                    reinterpret_cast<const FcChar8*>(text.data()), static_cast<int>(text.size()));
}

void FormCanvas::Present(const PixelRect& area) {
  if (area.Empty()) return;
  XSetClipMask(connection_.Dpy(), gc_, None);
  XCopyArea(connection_.Dpy(), frame_, window_, gc_, area.x, area.y,
            static_cast<unsigned>(area.width), static_cast<unsigned>(area.height), area.x, area.y);
}

}  // namespace x11
