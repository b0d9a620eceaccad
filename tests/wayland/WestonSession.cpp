#include "WestonSession.h"

#include <stdexcept>

namespace wayland {
namespace {

constexpr Seconds StartTimeout{15};
constexpr const char* SocketName = "wayland-weston";  // in the session's own runtime directory

// The X display weston's log names in "xserver listening on display :N", or nothing yet.
std::string ListeningXDisplay(const std::string& log) {
  const std::string said = "xserver listening on display ";
  const std::size_t at = log.find(said);
  if (at == std::string::npos) return {};
  const std::size_t end = log.find('\n', at);
  if (end == std::string::npos) return {};  // the line is still being written
  return log.substr(at + said.size(), end - at - said.size());
}

}  // namespace

std::optional<std::string> WestonMissing() {
  return MissingProgram({"weston", "Xwayland"});
}

WestonSession::WestonSession(const WestonOptions& options)
    : Compositor("weston", options.width, options.height) {
  SetWaylandDisplay(SocketName);
  // Its own log, apart from what it prints, so that the line naming the X display can be read.
  const std::string log = Log("weston-log");
  std::vector<std::string> command{"weston",
                                   "--backend=headless-backend.so",
                                   std::string("--socket=") + SocketName,
                                   "--width=" + std::to_string(options.width),
                                   "--height=" + std::to_string(options.height),
                                   "--no-config",
                                   "--idle-time=0",
                                   "--log=" + log};
  if (options.xwayland) command.emplace_back("--xwayland");
  Start(command, {});
  // Ready once it listens on its Wayland socket and, with Xwayland, has named its X display.
  WaitUntilReady(
      [&] {
        if (!std::filesystem::is_socket(Directory() / SocketName)) return false;
        if (!options.xwayland) return true;
        SetXDisplayName(ListeningXDisplay(ReadFile(log)));
        return HasXDisplay();
      },
      StartTimeout, log);
}

ChildProcess::Environment WestonSession::ClientEnvironment() const {
  ChildProcess::Environment environment = Compositor::ClientEnvironment();
  // Without Xwayland a client finds no X display, whatever the test's own environment says.
  if (!HasXDisplay()) environment.emplace_back("DISPLAY", "");
  return environment;
}

std::unique_ptr<VirtualPointer> WestonSession::MakePointer() {
  throw std::runtime_error("headless weston has no pointer");
}

}  // namespace wayland
