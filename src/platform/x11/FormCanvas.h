#pragma once

#include <X11/Xft/Xft.h>
#include <X11/Xlib.h>

#include <string_view>
#include <vector>

#include "platform/x11/X11Connection.h"
#include "toolkit/kit/Colours.h"
#include "toolkit/kit/PixelGeometry.h"

namespace x11 {

// The two off-screen images behind a form's window. The persistent image holds the back colour
// and every line drawn on the form; the frame is the persistent image with the controls painted
// over it, and is what the window shows. Exposures are mended from the frame alone, so a repaint
// never has to call back into the program.
class FormCanvas {
 public:
  FormCanvas(const X11Connection& connection, Window window, int width, int height,
             toolkit::Rgb back);
  ~FormCanvas();
  FormCanvas(const FormCanvas&) = delete;
  FormCanvas& operator=(const FormCanvas&) = delete;

  toolkit::PixelRect Bounds() const { return {0, 0, width_, height_}; }

  // New images of the new size: the persistent image keeps what it held at its top-left and
  // shows the back colour elsewhere; the frame must be repainted by the caller.
  void Resize(int width, int height);

  // Empties the persistent image to the back colour; the frame must be repainted by the caller.
  void ClearPersistent() { FillPersistent(); }

  // A thin line into the persistent image: the first point painted, the last one not.
  void PersistentLine(int x1, int y1, int x2, int y2, toolkit::Rgb colour);

  // Painting the frame: restore an area from the persistent image, then paint within the clip
  // rectangles. The clip reaches the server only with a drawing that needs it: text whose ink
  // lies inside one of the rectangles is drawn unclipped, which costs no clip request.
  void RestoreFrame(const toolkit::PixelRect& area);
  void ClipFrame(std::vector<toolkit::PixelRect> clip);
  void FillFrame(const toolkit::PixelRect& area, toolkit::Rgb colour);
  void FrameLine(int x1, int y1, int x2, int y2, toolkit::Rgb colour);
  // `ink` is the box the text's pixels cover, in frame pixels.
  void FrameText(XftFont& font, int x, int baseline, std::string_view text,
                 const toolkit::PixelRect& ink, toolkit::Rgb colour);

  // Copies an area of the frame to the window.
  void Present(const toolkit::PixelRect& area);

 private:
  void CreateImages();
  void FreeImages();
  void FillPersistent();
  void ApplyClipToGc();
  bool ClipHolds(const toolkit::PixelRect& area) const;  // inside one of the clip rectangles
  bool ClipMeets(const toolkit::PixelRect& area) const;  // partly inside one at least

  const X11Connection& connection_;
  Window window_;
  int width_;
  int height_;
  toolkit::Rgb back_;
  Pixmap persistent_ = None;
  Pixmap frame_ = None;
  // Both draw thin lines that leave out their last point and make no exposure events from
  // copies. The plain one is never clipped: copies and the persistent image. The clipped one
  // paints controls on the frame.
  GC plainGc_;
  GC clippedGc_;
  XftDraw* frameText_ = nullptr;
  std::vector<toolkit::PixelRect> clip_;
  bool gcClipApplied_ = true;                 // clippedGc_ holds clip_
  std::vector<toolkit::PixelRect> textClip_;  // what frameText_ is clipped to; none when empty
};

}  // namespace x11
