#pragma once

#include <memory>
#include <string>
#include <utility>

#include "toolkit/Toolkit.h"
#include "toolkit/kit/Error.h"

namespace x11 {

// No X server could be reached at the display DISPLAY names (`Name()`, empty when DISPLAY is
// not set).
class NoDisplay : public toolkit::ToolkitError {
 public:
  NoDisplay(std::string name, const std::string& detail)
      : ToolkitError(toolkit::ErrorKind::ToolkitFailure, detail), name_(std::move(name)) {}
  const std::string& Name() const { return name_; }

 private:
  std::string name_;
};

// The toolkit on the X server DISPLAY names; raises NoDisplay when there is none, and
// ToolkitFailure when it cannot serve the strip. Needs the user's locale set first.
std::unique_ptr<toolkit::Toolkit> NewX11Toolkit(const toolkit::AppInfo& app);

}  // namespace x11
