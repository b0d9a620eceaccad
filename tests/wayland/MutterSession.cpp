#include "MutterSession.h"

#include <cstdlib>
#include <stdexcept>

namespace wayland {
namespace {

constexpr Seconds StartTimeout{20};

}  // namespace

std::optional<std::string> MutterMissing() {
  if (auto missing = MissingProgram({"mutter", "pipewire", "dbus-run-session", "Xwayland"}))
    return missing;
  if (std::system("/usr/bin/python3 -c 'import dbus' 2>/dev/null") != 0) {
    return std::string("python3-dbus is not installed (scripts/setup test installs it)");
  }
  return std::nullopt;
}

MutterSession::MutterSession(const MutterOptions& options)
    : Compositor("mutter", options.width, options.height) {
  const std::filesystem::path& directory = Directory();
  const std::string dir = "'" + directory.string() + "'";
  bus_ = std::make_unique<BusSession>(directory);
  const std::string monitor = std::to_string(options.width) + "x" + std::to_string(options.height);
  const std::string start = "pipewire & echo $! >" + dir + "/pipewire.pid; " +
                            "exec mutter --headless --wayland --virtual-monitor " + monitor +
                            " -- " + bus_->ChildCommand();
  const bool started = bus_->Start(start,
                                   {{"XDG_RUNTIME_DIR", directory.string()},
                                    {"HOME", directory.string()},
                                    {"WAYLAND_DISPLAY", ""},
                                    {"DISPLAY", ""}},
                                   Log("mutter"), StartTimeout);
  pipeWire_ = ReadPid(directory / "pipewire.pid");
  if (!started) throw std::runtime_error("mutter did not start:\n" + OutputOf("mutter"));
  xDisplayName_ = bus_->Variable("DISPLAY");
  // Mutter's Xwayland lets in only who holds its cookie.
  setenv("XAUTHORITY", bus_->Variable("XAUTHORITY").c_str(), 1);
}

MutterSession::~MutterSession() {
  Disconnect();
  // Mutter ends with its child, and its Xwayland and the session bus with it.
  bus_.reset();
  StopProcess(pipeWire_, "pipewire");
}

ChildProcess::Environment MutterSession::ClientEnvironment() const {
  ChildProcess::Environment environment;
  for (const char* name : {"DISPLAY", "XAUTHORITY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR",
                           "DBUS_SESSION_BUS_ADDRESS"}) {
    environment.emplace_back(name, bus_->Variable(name));
  }
  return environment;
}

std::unique_ptr<VirtualPointer> MutterSession::MakePointer() {
  return std::make_unique<VirtualPointer>(
      std::vector<std::string>{"/usr/bin/python3", MUTTER_POINTER_SCRIPT,
                               bus_->Variable("DBUS_SESSION_BUS_ADDRESS")},
      ChildProcess::Environment{}, Log("mutter-pointer"));
}

}  // namespace wayland
