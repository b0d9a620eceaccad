#pragma once

#include <cstdint>
#include <string>

#include "strip/StripWindow.h"

// The texts the strip shows, each formed by a small function and written by a readout.
std::string VersionText(const toolkit::AppInfo& app);
std::string DateText(const toolkit::LocalDateTime& now, const toolkit::LocaleInfo& locale);
std::string TimeText(const toolkit::LocalDateTime& now, const toolkit::LocaleInfo& locale);
std::string CoordinateText(std::int32_t pixels);

// Once at start-up: "Ver. 2.6.4".
void WriteVersion(StripWindow& window);
// Once at start-up: what each readout may show in the user's locale (every month, the time,
// the coordinates' widest), so that the toolkit draws the strip's text at a size at which all
// of it is whole.
void TellShownTexts(StripWindow& window);
// Every tick: the date, then the time from a second reading of the clock; both readings are
// kept in the window's clock readings.
void WriteDateAndTime(StripWindow& window);
// Every tick: the cursor's x and y.
void WriteCursorPosition(StripWindow& window, const toolkit::POINT& cursor);
