#pragma once

namespace toolkit {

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
