#include "StripFont.h"

#include "form/MainForm.h"
#include "platform/win32/UserLocale.h"
#include "platform/win32/Win32Screen.h"
#include "resources/Version.h"
#include "unit/HeadlessPlatform.h"

namespace probe {

double StripFontPixels(toolkit::TextDriver& text) {
  const toolkit::ScreenMetrics screen = win32::MeasureScreen();
  // The strip's own start-up and font fit, off screen, in the user's locale: every label gets
  // the same size.
  HeadlessPlatform laidOut({.widthPixels = screen.widthPixels,
                            .heightPixels = screen.heightPixels,
                            .twipsPerPixelX = static_cast<float>(1440 / screen.dotsPerInchX),
                            .twipsPerPixelY = static_cast<float>(1440 / screen.dotsPerInchY)});
  laidOut.Driver().DrawTextWith(text);
  laidOut.SetLocale(win32::LoadLocaleInfo());
  MainForm strip(laidOut);
  laidOut.Start(strip.Window());
  return laidOut.Form().ControlNamed("DateLabel").PlacedText().pixelSize;
}

}  // namespace probe
