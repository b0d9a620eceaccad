#pragma once

#include <functional>

namespace toolkit {

// Runs one statement with failure skipping on: a ToolkitError it raises is dropped, whatever
// the statement had done before the failure stays, and the caller goes on with the next one.
void SkipOnFailure(const std::function<void()>& statement);

}  // namespace toolkit
