#pragma once

#include "toolkit/Driver.h"
#include "toolkit/Screen.h"

namespace toolkit {

// The twips per window pixel of a screen a driver measured: an inch is 1440 twips, so 15 at 96
// dots per inch.
ScreenScale TwipsOf(const ScreenMetrics& screen);

}  // namespace toolkit
