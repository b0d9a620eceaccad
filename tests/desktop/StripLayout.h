#pragma once

#include <map>
#include <string>

#include "DesktopSession.h"

namespace desktop {

// The shown strip's controls where the program puts them on a screen of that size and dpi: the
// shipped layout, fitted by the program's own start-up (on the headless backend) and rounded to
// the toolkit's whole pixels, in pixels of the strip's client area. Tests read text and buttons
// in these boxes rather than in boxes of their own, so they follow the layout wherever it goes.
class StripLayout {
 public:
  StripLayout(int screenWidth, int screenHeight, double dpi);
  explicit StripLayout(const SessionOptions& session)
      : StripLayout(session.width, session.height, session.dpi != 0 ? session.dpi : 96) {}

  // Raises std::out_of_range for a name the layout does not have (or a timer, which covers
  // nothing).
  const Box& Control(const std::string& name) const { return controls_.at(name); }
  // The smallest box holding both controls.
  Box Around(const std::string& first, const std::string& second) const;
  int ScreenWidth() const { return screenWidth_; }
  int ScreenHeight() const { return screenHeight_; }

 private:
  int screenWidth_;
  int screenHeight_;
  std::map<std::string, Box> controls_;
};

}  // namespace desktop
