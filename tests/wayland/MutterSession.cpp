#include "MutterSession.h"

#include <signal.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace wayland {
namespace {

constexpr Seconds StartTimeout{20};

pid_t ReadPid(const std::filesystem::path& path) {
  return static_cast<pid_t>(std::atoi(ReadFile(path).c_str()));
}

// Whether process `pid` still runs, and is `name`; a zombie has ended.
bool Running(pid_t pid, const std::string& name) {
  const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
  const std::size_t close = stat.rfind(')');
  if (close == std::string::npos || stat.size() < close + 3) return false;
  const std::size_t open = stat.find('(');
  return stat.substr(open + 1, close - open - 1) == name && stat[close + 2] != 'Z';
}

// Ends a process this session started that is not the test's child: SIGTERM, a bounded wait,
// then SIGKILL. The name guards against a process id used again.
void StopProcess(pid_t pid, const std::string& name) {
  if (pid <= 0 || !Running(pid, name)) return;
  kill(pid, SIGTERM);
  if (desktop::WaitUntil([&] { return !Running(pid, name); }, Seconds(3))) return;
  kill(pid, SIGKILL);
}

}  // namespace

std::optional<std::string> MutterMissing() {
  for (const char* program : {"mutter", "pipewire", "dbus-run-session", "Xwayland"}) {
    if (!Installed(program)) {
      return std::string(program) + " is not installed (scripts/setup test installs it)";
    }
  }
  if (std::system("/usr/bin/python3 -c 'import dbus' 2>/dev/null") != 0) {
    return std::string("python3-dbus is not installed (scripts/setup test installs it)");
  }
  return std::nullopt;
}

MutterSession::MutterSession(const MutterOptions& options)
    : Compositor("mutter", options.width, options.height) {
  const std::filesystem::path& directory = Directory();
  const std::string dir = "'" + directory.string() + "'";
  // The child reports its process id before its environment, so both are there once the
  // environment is; then it waits for the end of the session.
  std::ofstream(directory / "child.sh") << "echo $$ >" << dir << "/child.pid\n"
                                        << "env >" << dir << "/child.env.part && mv " << dir
                                        << "/child.env.part " << dir << "/child.env\n"
                                        << "exec sleep 3600\n";
  const std::string monitor = std::to_string(options.width) + "x" + std::to_string(options.height);
  const std::string start = "pipewire & echo $! >" + dir + "/pipewire.pid; " +
                            "exec mutter --headless --wayland --virtual-monitor " + monitor +
                            " -- sh " + dir + "/child.sh";
  session_ = std::make_unique<ChildProcess>(
      std::vector<std::string>{"dbus-run-session", "--", "sh", "-c", start},
      ChildProcess::Environment{{"XDG_RUNTIME_DIR", directory.string()},
                                {"HOME", directory.string()},
                                {"WAYLAND_DISPLAY", ""},
                                {"DISPLAY", ""}},
      Log("mutter"));
  const auto started = desktop::WaitUntil(
      [&] {
        return std::filesystem::exists(directory / "child.env") ||
               session_->WaitForExit(std::chrono::milliseconds(0));
      },
      StartTimeout);
  pipeWire_ = ReadPid(directory / "pipewire.pid");
  if (!started || !std::filesystem::exists(directory / "child.env")) {
    throw std::runtime_error("mutter did not start:\n" + OutputOf("mutter"));
  }
  child_ = ReadPid(directory / "child.pid");
  environment_ = ReadFile(directory / "child.env");
  xDisplayName_ = Variable("DISPLAY");
  // Mutter's Xwayland lets in only who holds its cookie.
  setenv("XAUTHORITY", Variable("XAUTHORITY").c_str(), 1);
}

MutterSession::~MutterSession() {
  Disconnect();
  // Mutter ends with its child, and its Xwayland and the session bus with it.
  StopProcess(child_, "sleep");
  if (!session_->WaitForExit(std::chrono::milliseconds(5000))) session_->Stop();
  StopProcess(pipeWire_, "pipewire");
}

std::string MutterSession::Variable(const std::string& name) const {
  std::istringstream lines(environment_);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with(name + "=")) return line.substr(name.size() + 1);
  }
  throw std::runtime_error("mutter's session has no " + name);
}

ChildProcess::Environment MutterSession::ClientEnvironment() const {
  ChildProcess::Environment environment;
  for (const char* name : {"DISPLAY", "XAUTHORITY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR",
                           "DBUS_SESSION_BUS_ADDRESS"}) {
    environment.emplace_back(name, Variable(name));
  }
  return environment;
}

std::unique_ptr<VirtualPointer> MutterSession::MakePointer() {
  return std::make_unique<VirtualPointer>(
      std::vector<std::string>{"/usr/bin/python3", MUTTER_POINTER_SCRIPT,
                               Variable("DBUS_SESSION_BUS_ADDRESS")},
      ChildProcess::Environment{}, Log("mutter-pointer"));
}

}  // namespace wayland
