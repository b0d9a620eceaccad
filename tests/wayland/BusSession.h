#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace wayland {

// Whether process `pid` still runs, and is `name`; a zombie has ended.
bool Running(pid_t pid, const std::string& name);
// Ends a process a session started that is not the test's child: SIGTERM, a bounded wait, then
// SIGKILL. The name guards against a process id used again.
void StopProcess(pid_t pid, const std::string& name);
// The process id written in a file; 0 when there is none.
pid_t ReadPid(const std::filesystem::path& path);

// Why a compositor cannot be run on a bus of its own and driven through it: what is missing of
// dbus-run-session and of the D-Bus module of the tests' Python scripts; nothing when both are
// there.
std::optional<std::string> BusMissing();

// A D-Bus session bus of a compositor's own, on which a child of the compositor's runs for as
// long as the session lasts: the child tells the test the session's environment (the bus, the
// sockets, the X display), and the compositor ends with it.
class BusSession {
 public:
  // Writes the child's script into `directory`, where the session's files live.
  explicit BusSession(const std::filesystem::path& directory);

  // What runs the shell command line `start` on a bus of its own; `start` must start the
  // compositor with ChildCommand().
  static std::vector<std::string> Command(const std::string& start);
  // The command line that runs the child, for the compositor to start.
  std::string ChildCommand() const;
  // Whether the child has reported its environment, which it then reads.
  bool Reported();
  // What the child found in its environment; raises std::runtime_error when it has no `name`.
  std::string Variable(const std::string& name) const;
  // Ends the child, and with it the compositor and the bus.
  void End();

 private:
  std::filesystem::path directory_;
  std::string environment_;  // the child's, one NAME=value a line
  pid_t child_ = 0;
};

}  // namespace wayland
