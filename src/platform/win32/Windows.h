#pragma once

// The one way the backend includes the Windows API: wide-character calls and no min/max macros
// to clash with the standard library.
#ifndef UNICODE
#define UNICODE
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

// The system defines these as macros; the toolkit has constants of the same names and values
// (toolkit::SWP_NOMOVE, toolkit::COLOR_BTNTEXT, ...), which the macros would break wherever the
// toolkit's headers come after this one. The backend uses the toolkit's.
#undef HWND_TOPMOST
#undef HWND_NOTOPMOST
#undef SWP_NOSIZE
#undef SWP_NOMOVE
#undef SWP_NOACTIVATE
#undef SWP_SHOWWINDOW
#undef COLOR_BTNFACE
#undef COLOR_BTNSHADOW
#undef COLOR_BTNTEXT
#undef COLOR_3DHIGHLIGHT
#undef COLOR_3DDKSHADOW
#undef COLOR_3DLIGHT
