#pragma once

#include <X11/Xlib.h>

namespace desktop {

// The real pointer of an X server, moved and its first button pressed through XTest, as a
// device would: the server sends the events a user's mouse would cause. Each call returns once
// the server has taken the event in.
void FakeMotion(Display* display, int x, int y);
void FakeButton(Display* display, bool pressed);

}  // namespace desktop
