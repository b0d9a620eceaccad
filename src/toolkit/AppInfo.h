#pragma once

#include <cstdint>

namespace toolkit {

// The running program's name and version, fixed when it was built.
struct AppInfo {
  const char* exeName;  // used in the one-line error report
  std::int16_t major;   // the version as "major.minor.revision"
  std::int16_t minor;
  std::int16_t revision;
};

}  // namespace toolkit
