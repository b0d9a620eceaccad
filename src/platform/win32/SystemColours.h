#pragma once

namespace win32 {

// Puts the user's system colours, from GetSysColor, in force for the drawn controls.
void UseSystemColours();

}  // namespace win32
