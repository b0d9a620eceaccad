/*
 * Divides an inch's twips by each axis's own resolution, so the two scales may differ.
 */
#include "toolkit/kit/ScreenTwips.h"

namespace toolkit {

namespace {

constexpr double TwipsPerInch = 1440;

}  // namespace

ScreenScale TwipsOf(const ScreenMetrics& screen) {
  return {static_cast<float>(TwipsPerInch / screen.dotsPerInchX),
          static_cast<float>(TwipsPerInch / screen.dotsPerInchY)};
}

}  // namespace toolkit
