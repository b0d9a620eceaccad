#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>

#include "desktop/ChildProcess.h"
#include "desktop/Polling.h"

namespace wayland {

// Whether process `pid` still runs, and is `name`; a zombie has ended.
bool Running(pid_t pid, const std::string& name);
// Ends a process a session started that is not the test's child: SIGTERM, a bounded wait, then
// SIGKILL. The name guards against a process id used again.
void StopProcess(pid_t pid, const std::string& name);
// The process id written in a file; 0 when there is none.
pid_t ReadPid(const std::filesystem::path& path);

// A compositor on a D-Bus session bus of its own, which runs a child of the compositor's for as
// long as the session lasts: the child tells the test the session's environment (the bus, the
// sockets, the X display), and the compositor ends with it.
class BusSession {
 public:
  // Writes the child's script into `directory`, where the session's files live.
  explicit BusSession(const std::filesystem::path& directory);
  // Ends the child, and with it the compositor and the bus.
  ~BusSession();
  BusSession(const BusSession&) = delete;
  BusSession& operator=(const BusSession&) = delete;

  // The command line that runs the child, for the compositor to start.
  std::string ChildCommand() const;
  // Runs the shell command line `start` under dbus-run-session with `environment`, its output
  // into `logPath`; it must start the compositor with ChildCommand(). False when the child has
  // not reported within `timeout`.
  bool Start(const std::string& start, const desktop::ChildProcess::Environment& environment,
             const std::string& logPath, desktop::Seconds timeout);
  // What the child found in its environment; raises std::runtime_error when it has no `name`.
  std::string Variable(const std::string& name) const;

 private:
  std::filesystem::path directory_;
  std::unique_ptr<desktop::ChildProcess> session_;  // dbus-run-session, the bus and all under it
  std::string environment_;                         // the child's, one NAME=value a line
  pid_t child_ = 0;
};

}  // namespace wayland
