#pragma once

#include <optional>
#include <string>

#include "platform/pango/TextRendering.h"

namespace x11 {

// The Xft.dpi setting in the text of a resource database (the RESOURCE_MANAGER property), when
// it holds a positive number; desktops set it to scale text and everything measured in points.
std::optional<double> XftDpi(const std::string& resources);

// How the same resources ask text to be rasterized, read as Xft reads them: Xft.antialias,
// Xft.rgba, Xft.hinting and Xft.hintstyle, each left unset where it is missing or unreadable,
// so that fontconfig decides it. Xft.hinting off turns hinting off whatever Xft.hintstyle says.
pango::TextRendering XftRendering(const std::string& resources);

}  // namespace x11
