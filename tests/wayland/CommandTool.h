#pragma once

#include <memory>
#include <string>
#include <vector>

#include "desktop/ChildProcess.h"

namespace wayland {

// A helper program driven one command a line on a socket, whose descriptor is appended to its
// command line: it says "ready" once it can take commands, then answers each with one line.
// It ends at the end of its input.
class CommandTool {
 public:
  // Raises std::runtime_error when the program does not get ready.
  CommandTool(std::vector<std::string> command,
              const desktop::ChildProcess::Environment& environment, const std::string& logPath);
  ~CommandTool();
  CommandTool(const CommandTool&) = delete;
  CommandTool& operator=(const CommandTool&) = delete;

  // The answer to `command`; raises std::runtime_error when the program has gone.
  std::string Ask(const std::string& command);

 private:
  std::string ReadAnswer();

  int socket_ = -1;
  std::unique_ptr<desktop::ChildProcess> tool_;
};

}  // namespace wayland
