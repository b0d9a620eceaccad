#pragma once

namespace toolkit {

// A screen's twips per pixel at one moment, as a form's DisplayChanged handler is given the
// ones in force before the change.
struct ScreenScale {
  float twipsPerPixelX;
  float twipsPerPixelY;
};

// The screen the strip lives on (the primary monitor). Values are read afresh on every call.
class Screen {
 public:
  virtual ~Screen() = default;

  // Width of the screen in twips.
  virtual float Width() const = 0;
  // Twips per screen pixel, horizontally and vertically (15 at 96 dots per inch).
  virtual float TwipsPerPixelX() const = 0;
  virtual float TwipsPerPixelY() const = 0;
};

}  // namespace toolkit
