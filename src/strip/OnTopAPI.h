#pragma once

#include "toolkit/WindowManager.h"

// Makes the window topmost (or not) in place: not moved, not resized, not activated, shown.
void SetTopMost(toolkit::WindowManager& user32, toolkit::HWND hwnd, bool topMost);
