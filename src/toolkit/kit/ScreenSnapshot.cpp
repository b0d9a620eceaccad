/*
 * Derives twips per pixel from the dots per inch, separately for each axis; the width in twips is
 * the pixel width times the horizontal figure.
 */
#include "toolkit/kit/ScreenSnapshot.h"

namespace toolkit {

namespace {

constexpr double TwipsPerInch = 1440;

}  // namespace

ScreenScale TwipsOf(const ScreenMetrics& screen) {
  return {static_cast<float>(TwipsPerInch / screen.dotsPerInchX),
          static_cast<float>(TwipsPerInch / screen.dotsPerInchY)};
}

float TwipsScreen::Width() const {
  const ScreenMetrics& screen = screen_.Metrics();
  return static_cast<float>(screen.widthPixels) * TwipsOf(screen).twipsPerPixelX;
}

}  // namespace toolkit
