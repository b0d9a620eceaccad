/*
 * Composes a window's picture off screen in two pixmaps: a persistent one with the background and
 * lasting lines, and a frame where fills, lines and text go on top. A repaint runs RestoreFrame,
 * then the frame drawing, then Present, which copies the result to the window. ClipFrame limits
 * the frame drawing only; the clipped GC and the Xft drawing each take the clip when they next
 * need it. The plain GC carries no clip.
 */
#include "platform/x11/FormCanvas.h"

namespace x11 {

FormCanvas::FormCanvas(const X11Connection& connection, Window window, int width, int height,
                       toolkit::Rgb back)
    : connection_(connection), window_(window), width_(width), height_(height), back_(back) {
  XGCValues values{};
  // Width 0 asks for X's thin lines, and CapNotLast leaves out the end point: a horizontal line
  // from x 0 to x 5 inks 0 to 4.
  values.line_width = 0;
  values.cap_style = CapNotLast;
  // Otherwise each XCopyArea with these GCs would bring GraphicsExpose or NoExpose events.
  values.graphics_exposures = False;
  const unsigned long mask = GCLineWidth | GCCapStyle | GCGraphicsExposures;
  plainGc_ = XCreateGC(connection_.Dpy(), window_, mask, &values);
  clippedGc_ = XCreateGC(connection_.Dpy(), window_, mask, &values);
  CreateImages();
  FillPersistent();
  RestoreFrame(Bounds());
}

FormCanvas::~FormCanvas() {
  FreeImages();
  XFreeGC(connection_.Dpy(), clippedGc_);
  XFreeGC(connection_.Dpy(), plainGc_);
}

// Both sizes must be above zero, as X refuses an empty pixmap. The new pixmaps hold undefined
// pixels, and the new Xft drawing has no clip, which the empty textClip_ records.
void FormCanvas::CreateImages() {
  Display* display = connection_.Dpy();
  const auto width = static_cast<unsigned>(width_);
  const auto height = static_cast<unsigned>(height_);
  persistent_ = XCreatePixmap(display, window_, width, height, connection_.Depth());
  frame_ = XCreatePixmap(display, window_, width, height, connection_.Depth());
  frameText_ = XftDrawCreate(display, frame_, connection_.ColourVisual(), connection_.ColourMap());
  textClip_.clear();
}

void FormCanvas::FreeImages() {
  XftDrawDestroy(frameText_);
  XFreePixmap(connection_.Dpy(), frame_);
  XFreePixmap(connection_.Dpy(), persistent_);
}

// Keeps the overlap of the old and new persistent pictures: going from 100x40 to 80x60 copies
// 80x40 and leaves the rest in the background colour. The new frame is not filled here, so
// RestoreFrame must come before Present.
void FormCanvas::Resize(int width, int height) {
  Display* display = connection_.Dpy();
  const Pixmap old = persistent_;
  const toolkit::PixelRect kept = Intersect(Bounds(), {0, 0, width, height});
  XftDrawDestroy(frameText_);
  XFreePixmap(display, frame_);
  width_ = width;
  height_ = height;
  CreateImages();
  FillPersistent();
  XCopyArea(display, old, persistent_, plainGc_, 0, 0, static_cast<unsigned>(kept.width),
            static_cast<unsigned>(kept.height), 0, 0);
  XFreePixmap(display, old);
}

namespace {

// XRectangle has 16-bit fields, so positions must fit -32768 to 32767 and sizes 0 to 65535.
std::vector<XRectangle> XRectangles(const std::vector<toolkit::PixelRect>& rects) {
  std::vector<XRectangle> result;
  for (const toolkit::PixelRect& rect : rects) {
    result.push_back({static_cast<short>(rect.x), static_cast<short>(rect.y),
                      static_cast<unsigned short>(rect.width),
                      static_cast<unsigned short>(rect.height)});
  }
  return result;
}

}  // namespace

void FormCanvas::FillPersistent() {
  // Xlib keeps a GC's values on the client side: a foreground it already has costs nothing.
  XSetForeground(connection_.Dpy(), plainGc_, connection_.Pixel(back_));
  XFillRectangle(connection_.Dpy(), persistent_, plainGc_, 0, 0, static_cast<unsigned>(width_),
                 static_cast<unsigned>(height_));
}

void FormCanvas::PersistentLine(int x1, int y1, int x2, int y2, toolkit::Rgb colour) {
  XSetForeground(connection_.Dpy(), plainGc_, connection_.Pixel(colour));
  XDrawLine(connection_.Dpy(), persistent_, plainGc_, x1, y1, x2, y2);
}

void FormCanvas::RestoreFrame(const toolkit::PixelRect& area) {
  XCopyArea(connection_.Dpy(), persistent_, frame_, plainGc_, area.x, area.y,
            static_cast<unsigned>(area.width), static_cast<unsigned>(area.height), area.x, area.y);
}

void FormCanvas::ClipFrame(std::vector<toolkit::PixelRect> clip) {
  if (clip == clip_) return;
  clip_ = std::move(clip);
  // Only marked here; the next fill or line hands the clip to the GC.
  gcClipApplied_ = false;
}

void FormCanvas::ApplyClipToGc() {
  if (gcClipApplied_) return;
  std::vector<XRectangle> rectangles = XRectangles(clip_);
  // Unsorted allows the rectangles in any order, but X requires that they do not overlap. An empty
  // list lets nothing through.
  XSetClipRectangles(connection_.Dpy(), clippedGc_, 0, 0, rectangles.data(),
                     static_cast<int>(rectangles.size()), Unsorted);
  gcClipApplied_ = true;
}

// Looks for one rectangle that covers the whole area: an area split between two neighbours counts
// as not held, which merely makes FrameText set a clip it could do without.
bool FormCanvas::ClipHolds(const toolkit::PixelRect& area) const {
  for (const toolkit::PixelRect& rect : clip_) {
    if (Intersect(rect, area) == area) return true;
  }
  return false;
}

bool FormCanvas::ClipMeets(const toolkit::PixelRect& area) const {
  for (const toolkit::PixelRect& rect : clip_) {
    if (!Intersect(rect, area).Empty()) return true;
  }
  return false;
}

void FormCanvas::FillFrame(const toolkit::PixelRect& area, toolkit::Rgb colour) {
  ApplyClipToGc();
  XSetForeground(connection_.Dpy(), clippedGc_, connection_.Pixel(colour));
  XFillRectangle(connection_.Dpy(), frame_, clippedGc_, area.x, area.y,
                 static_cast<unsigned>(area.width), static_cast<unsigned>(area.height));
}

void FormCanvas::FrameLine(int x1, int y1, int x2, int y2, toolkit::Rgb colour) {
  ApplyClipToGc();
  XSetForeground(connection_.Dpy(), clippedGc_, connection_.Pixel(colour));
  XDrawLine(connection_.Dpy(), frame_, clippedGc_, x1, y1, x2, y2);
}

void FormCanvas::FrameText(XftFont& font, int x, int baseline, std::string_view text,
                           const toolkit::PixelRect& ink, toolkit::Rgb colour) {
  // Text that inks nothing inside the clip is not sent at all. Xft sends a clip as soon as it
  // is set, so it is set only for text that would cross it.
  if (!ClipMeets(ink)) return;
  const bool clipped = !ClipHolds(ink);
  if (clipped && textClip_ != clip_) {
    std::vector<XRectangle> rectangles = XRectangles(clip_);
    XftDrawSetClipRectangles(frameText_, 0, 0, rectangles.data(),
                             static_cast<int>(rectangles.size()));
    textClip_ = clip_;
  } else if (!clipped && !textClip_.empty()) {
    // Text wholly inside the clip needs none, but one left from earlier text could cut it, so it
    // is removed.
    XftDrawSetClip(frameText_, nullptr);
    textClip_.clear();
  }
  XftColor xftColour{};
  xftColour.pixel = connection_.Pixel(colour);
  // The factor 257 stretches 8 bits to 16: 255 becomes 65535 and 128 becomes 32896.
  xftColour.color = {static_cast<unsigned short>(colour.red * 257),
                     static_cast<unsigned short>(colour.green * 257),
                     static_cast<unsigned short>(colour.blue * 257), 0xFFFF};
  XftDrawStringUtf8(frameText_, &xftColour, &font, x, baseline,
                    reinterpret_cast<const FcChar8*>(text.data()), static_cast<int>(text.size()));
}

void FormCanvas::Present(const toolkit::PixelRect& area) {
  if (area.Empty()) return;
  XCopyArea(connection_.Dpy(), frame_, window_, plainGc_, area.x, area.y,
            static_cast<unsigned>(area.width), static_cast<unsigned>(area.height), area.x, area.y);
}

}  // namespace x11
