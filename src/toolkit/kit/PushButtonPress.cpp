/*
 * Keeps a press armed across drags until a release or a cancel ends it.
 */
#include "toolkit/kit/PushButtonPress.h"

namespace toolkit {

bool PushButtonPress::Press(bool clickable, bool on) {
  if (!clickable || !on) return false;
  armed_ = true;
  SetSunken(true);
  return true;
}

void PushButtonPress::Drag(bool on) {
  if (armed_) SetSunken(on);
}

bool PushButtonPress::Release(bool clickable, bool on) {
  if (!armed_) return false;
  // Disarms and raises the button before the caller learns whether this was a click.
  Cancel();
  return clickable && on;
}

void PushButtonPress::Cancel() {
  armed_ = false;
  SetSunken(false);
}

void PushButtonPress::SetSunken(bool sunken) {
  if (sunken == sunken_) return;
  sunken_ = sunken;
  lookChanged_();
}

}  // namespace toolkit
