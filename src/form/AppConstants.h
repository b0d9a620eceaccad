#pragma once

// Build-time switches, set from the CMake options of the same meaning.
inline constexpr bool ThinBorder = PEEKSTRIP_THIN_BORDER != 0;  // two bevel rings, not five
inline constexpr bool HideExitButton =
    PEEKSTRIP_HIDE_EXIT_BUTTON != 0;  // no way to end it by mouse
