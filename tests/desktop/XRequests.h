#pragma once

// First: it includes GoogleTest before Xlib.
#include "DesktopSession.h"

#include <map>
#include <string>

namespace desktop {

// The core requests the client that made `window` sends to the server on `displayName` while
// `length` passes, recorded through the RECORD extension: how many of each major opcode
// (X_QueryPointer, X_ConfigureWindow, ...). Raises std::runtime_error where the server has no
// RECORD.
std::map<int, long> RecordCoreRequests(const std::string& displayName, Window window,
                                       Seconds length);

}  // namespace desktop
