#include "toolkit/kit/FailureSkipping.h"

#include "toolkit/kit/Error.h"

namespace toolkit {

void SkipOnFailure(const std::function<void()>& statement) {
  try {
    statement();
  } catch (const ToolkitError&) {
    // Dropped by design: the statement is skipped as a whole.
  }
}

}  // namespace toolkit
