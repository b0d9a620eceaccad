/*
 * Runs a private D-Bus session around a placeholder child and reads that session's environment
 * from files the child leaves in a directory. The constructor writes the child's script, and the
 * shell text given to Command has to lead to ChildCommand for the script to run. Variable has
 * values only after Reported has returned true, and End stops the child, on which dbus-run-session
 * exits too.
 */
#include "BusSession.h"

#include <signal.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "Compositor.h"

namespace wayland {

// The name may itself hold parentheses, so it ends at the last one. In "42 (sleep) S 1" that is
// index 9, and the state letter is at 11. A zombie (Z) counts as ended, though its entry remains
// until it is reaped.
bool Running(pid_t pid, const std::string& name) {
  const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
  const std::size_t close = stat.rfind(')');
  if (close == std::string::npos || stat.size() < close + 3) return false;
  const std::size_t open = stat.find('(');
  return stat.substr(open + 1, close - open - 1) == name && stat[close + 2] != 'Z';
}

void StopProcess(pid_t pid, const std::string& name) {
  if (pid <= 0 || !Running(pid, name)) return;
  // The name check above keeps a reused process id from being signalled.
  kill(pid, SIGTERM);
  if (desktop::WaitUntil([&] { return !Running(pid, name); }, desktop::Seconds(3))) return;
  kill(pid, SIGKILL);
}

pid_t ReadPid(const std::filesystem::path& path) {
  return static_cast<pid_t>(std::atoi(ReadFile(path).c_str()));
}

std::optional<std::string> BusMissing() {
  if (auto missing = MissingProgram({"dbus-run-session"})) return missing;
  if (std::system("/usr/bin/python3 -c 'import dbus' 2>/dev/null") != 0) {
    return std::string("python3-dbus is not installed (scripts/setup test installs it)");
  }
  return std::nullopt;
}

BusSession::BusSession(const std::filesystem::path& directory) : directory_(directory) {
  const std::string dir = "'" + directory.string() + "'";
  // The child reports its process id before its environment, so both are there once the
  // environment is; then it waits for the end of the session.
  std::ofstream(directory / "child.sh") << "echo $$ >" << dir << "/child.pid\n"
                                        << "env >" << dir << "/child.env.part && mv " << dir
                                        << "/child.env.part " << dir << "/child.env\n"
                                        << "exec sleep 3600\n";
}

std::vector<std::string> BusSession::Command(const std::string& start) {
  return {"dbus-run-session", "--", "sh", "-c", start};
}

std::string BusSession::ChildCommand() const {
  return "sh '" + (directory_ / "child.sh").string() + "'";
}

bool BusSession::Reported() {
  if (child_ != 0) return true;
  const std::filesystem::path reported = directory_ / "child.env";
  if (!std::filesystem::exists(reported)) return false;
  environment_ = ReadFile(reported);
  child_ = ReadPid(directory_ / "child.pid");
  return true;
}

std::string BusSession::Variable(const std::string& name) const {
  std::istringstream lines(environment_);
  for (std::string line; std::getline(lines, line);) {
    // The "=" keeps a longer name with the same beginning from matching.
    if (line.starts_with(name + "=")) return line.substr(name.size() + 1);
  }
  throw std::runtime_error("the session has no " + name);
}

void BusSession::End() {
  // The script's exec keeps the shell's process id but changes its name to sleep.
  StopProcess(child_, "sleep");
}

}  // namespace wayland
