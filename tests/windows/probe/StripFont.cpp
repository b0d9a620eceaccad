#include "StripFont.h"

#include "form/MainForm.h"
#include "platform/win32/Win32Screen.h"
#include "resources/Version.h"
#include "toolkit/kit/FontFit.h"
#include "toolkit/kit/FormPainter.h"
#include "unit/HeadlessPlatform.h"

namespace probe {

double StripFontPixels(toolkit::TextDriver& text) {
  const toolkit::ScreenMetrics screen = win32::MeasureScreen();
  // The strip's own start-up, off screen: every label gets the same points.
  HeadlessPlatform laidOut({.widthPixels = screen.widthPixels,
                            .heightPixels = screen.heightPixels,
                            .twipsPerPixelX = static_cast<float>(1440 / screen.dotsPerInchX),
                            .twipsPerPixelY = static_cast<float>(1440 / screen.dotsPerInchY)});
  MainForm strip(laidOut);
  laidOut.Start(strip.Window());
  const double points = strip.Window().LabelNamed("DateLabel").GetProperty("FontSize");
  toolkit::FontFit fit;
  return fit.DrawnPixels(toolkit::FontPixels(static_cast<float>(points), screen), text);
}

}  // namespace probe
