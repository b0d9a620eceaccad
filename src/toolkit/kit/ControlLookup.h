#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/Controls.h"
#include "toolkit/kit/Error.h"

namespace toolkit {

// What every backend's form does with the controls it owns, in layout order.

template <class Owned>
std::vector<Control*> ControlPointers(const std::vector<std::unique_ptr<Owned>>& controls) {
  std::vector<Control*> all;
  all.reserve(controls.size());
  for (const auto& control : controls) all.push_back(control.get());
  return all;
}

// The control of that name, which must be of kind `Kind`; raises ToolkitFailure otherwise.
template <class Kind, class Owned>
Kind& FindControl(const std::vector<std::unique_ptr<Owned>>& controls, std::string_view name) {
  for (const auto& control : controls) {
    if (control->Name() != name) continue;
    if (auto* found = dynamic_cast<Kind*>(control.get())) return *found;
    throw ToolkitError(ErrorKind::ToolkitFailure,
                       "control \"" + std::string(name) + "\" is of another kind");
  }
  throw ToolkitError(ErrorKind::ToolkitFailure, "no control \"" + std::string(name) + "\"");
}

}  // namespace toolkit
