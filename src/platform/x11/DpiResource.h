#pragma once

#include <optional>
#include <string>

namespace x11 {

// The Xft.dpi setting in the text of a resource database (the RESOURCE_MANAGER property), when
// it holds a positive number; desktops set it to scale text and everything measured in points.
std::optional<double> XftDpi(const std::string& resources);

}  // namespace x11
