/*
 * Runs PipeWire and a headless mutter from one shell command on the session's bus, then takes the
 * display names and X cookie path from that bus. Those reads must follow a successful start.
 * Teardown ends the session before it stops PipeWire.
 */
#include "MutterSession.h"

#include <cstdlib>

namespace wayland {
namespace {

constexpr Seconds StartTimeout{20};

}  // namespace

std::optional<std::string> MutterMissing() {
  // A missing program is reported first; the bus is checked only when all three are found.
  if (auto missing = MissingProgram({"mutter", "pipewire", "Xwayland"})) return missing;
  return BusMissing();
}

MutterSession::MutterSession(const MutterOptions& options)
    : Compositor("mutter", options.width, options.height) {
  const std::string dir = "'" + Directory().string() + "'";
  const std::string monitor = std::to_string(options.width) + "x" + std::to_string(options.height);
  const auto start = [&](const std::string& child) {
    // The pid is written before exec replaces the shell with mutter, so the background PipeWire
    // can be found later.
    return "pipewire & echo $! >" + dir + "/pipewire.pid; " +
           "exec mutter --headless --wayland --virtual-monitor " + monitor + " -- " + child;
  };
  try {
    StartOnBus(start, {}, StartTimeout);
  } catch (...) {
    // A constructor that throws gets no destructor call, and pipeWire_ is still 0, so the pid
    // comes from the file.
    StopProcess(ReadPid(Directory() / "pipewire.pid"), "pipewire");
    throw;
  }
  pipeWire_ = ReadPid(Directory() / "pipewire.pid");
  SetWaylandDisplay(Bus().Variable("WAYLAND_DISPLAY"));
  SetXDisplayName(Bus().Variable("DISPLAY"));
  // Mutter's Xwayland lets in only who holds its cookie.
  setenv("XAUTHORITY", Bus().Variable("XAUTHORITY").c_str(), 1);
}

MutterSession::~MutterSession() {
  // Mutter ends with the bus's child, and its Xwayland with it; PipeWire only when stopped.
  End();
  StopProcess(pipeWire_, "pipewire");
}

ChildProcess::Environment MutterSession::ClientEnvironment() const {
  ChildProcess::Environment environment = Compositor::ClientEnvironment();
  environment.emplace_back("XAUTHORITY", Bus().Variable("XAUTHORITY"));
  return environment;
}

std::unique_ptr<VirtualPointer> MutterSession::MakePointer() {
  // The script gets the bus address as its argument, as the environment list is empty.
  return std::make_unique<VirtualPointer>(
      std::vector<std::string>{"/usr/bin/python3", MUTTER_POINTER_SCRIPT,
                               Bus().Variable("DBUS_SESSION_BUS_ADDRESS")},
      ChildProcess::Environment{}, Log("mutter-pointer"));
}

}  // namespace wayland
