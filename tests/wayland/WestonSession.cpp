#include "WestonSession.h"

#include <stdexcept>

namespace wayland {
namespace {

constexpr Seconds StartTimeout{15};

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
  const std::filesystem::path& directory = Directory();
  // Its own log, apart from what it prints, so that the line naming the X display can be read.
  const std::string log = Log("weston-log");
  std::vector<std::string> command{"weston",
                                   "--backend=headless-backend.so",
                                   "--socket=" + waylandDisplay_,
                                   "--width=" + std::to_string(options.width),
                                   "--height=" + std::to_string(options.height),
                                   "--no-config",
                                   "--idle-time=0",
                                   "--log=" + log};
  if (options.xwayland) command.emplace_back("--xwayland");
  weston_ = std::make_unique<ChildProcess>(command,
                                           ChildProcess::Environment{
                                               {"XDG_RUNTIME_DIR", directory.string()},
                                               {"HOME", directory.string()},
                                               {"WAYLAND_DISPLAY", ""},
                                               {"DISPLAY", ""},
                                           },
                                           Log("weston"));
  // Ready once it listens on its Wayland socket and, with Xwayland, has named its X display.
  const auto ready = desktop::WaitUntil(
      [&] {
        if (weston_->WaitForExit(std::chrono::milliseconds(0))) return true;
        if (!std::filesystem::is_socket(directory / waylandDisplay_)) return false;
        if (!options.xwayland) return true;
        xDisplayName_ = ListeningXDisplay(ReadFile(log));
        return !xDisplayName_.empty();
      },
      StartTimeout);
  if (!ready || weston_->WaitForExit(std::chrono::milliseconds(0)) ||
      (options.xwayland && xDisplayName_.empty())) {
    throw std::runtime_error("weston did not start:\n" + OutputOf("weston") + ReadFile(log));
  }
}

WestonSession::~WestonSession() {
  Disconnect();
  // Weston ends its Xwayland and its shell's clients with itself.
  weston_.reset();
}

const std::string& WestonSession::XDisplayName() {
  if (xDisplayName_.empty()) throw std::runtime_error("weston runs without Xwayland");
  return xDisplayName_;
}

ChildProcess::Environment WestonSession::ClientEnvironment() const {
  ChildProcess::Environment environment{{"WAYLAND_DISPLAY", waylandDisplay_},
                                        {"XDG_RUNTIME_DIR", Directory().string()}};
  // Without Xwayland a client finds no X display, whatever the test's own environment says.
  environment.emplace_back("DISPLAY", xDisplayName_);
  return environment;
}

std::unique_ptr<VirtualPointer> WestonSession::MakePointer() {
  throw std::runtime_error("headless weston has no pointer");
}

}  // namespace wayland
