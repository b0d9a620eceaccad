#include "KwinSession.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

namespace wayland {
namespace {

constexpr Seconds StartTimeout{20};
constexpr const char* SocketName = "wayland-0";  // in the session's own runtime directory

std::string Number(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

}  // namespace

std::optional<std::string> KwinMissing() {
  if (auto missing = MissingProgram({"kwin_wayland"})) return missing;
  if (!FAKE_INPUT_BUILT) {
    return std::string(
        "the tests were built without KWin's fake-input protocol "
        "(plasma-wayland-protocols, which scripts/setup test installs)");
  }
  return BusMissing();
}

KwinSession::KwinSession(const KwinOptions& options)
    : Compositor("kwin", options.width, options.height), scale_(options.scale) {
  const std::filesystem::path& directory = Directory();
  // The installed binary carries a file capability that a container may refuse to run; a copy
  // has none. KWin's platform code wants its file name to end in kwin_wayland.
  const std::filesystem::path binary = directory / "kwin_wayland";
  std::filesystem::copy_file(ProgramPath("kwin_wayland"), binary);
  const auto start = [&](const std::string& child) {
    std::string line = "exec '" + binary.string() + "' --virtual --width " +
                       std::to_string(options.width) + " --height " +
                       std::to_string(options.height) + " --scale " + Number(options.scale) +
                       " --output-count " + std::to_string(options.outputs) + " --socket " +
                       SocketName + " --no-lockscreen --no-global-shortcuts --no-kactivities";
    if (options.xwayland) line += " --xwayland";
    return line + " --exit-with-session \"" + child + "\"";
  };
  SetWaylandDisplay(SocketName);
  StartOnBus(
      start,
      {{"KWIN_WAYLAND_NO_PERMISSION_CHECKS", "1"}, {"KWIN_SCREENSHOT_NO_PERMISSION_CHECKS", "1"}},
      StartTimeout);
  // KWin starts its child once its Xwayland is up.
  if (options.xwayland) SetXDisplayName(Bus().Variable("DISPLAY"));
}

Screenshot KwinSession::Shoot(const desktop::Box& area) {
  if (screenshots_ == nullptr) {
    screenshots_ = std::make_unique<CommandTool>(
        std::vector<std::string>{"/usr/bin/python3", KWIN_SCREENSHOT_SCRIPT,
                                 Bus().Variable("DBUS_SESSION_BUS_ADDRESS")},
        ChildProcess::Environment{}, Log("screenshots"));
  }
  const auto take = [&](const std::string& path) {
    const std::string answer = screenshots_->Ask(
        "capture " + std::to_string(area.x) + " " + std::to_string(area.y) + " " +
        std::to_string(area.width) + " " + std::to_string(area.height) + " " + path);
    if (answer != "ok") throw std::runtime_error("KWin's screenshot failed: " + answer);
  };
  return ReadShot(take, static_cast<int>(std::lround(area.x * scale_)),
                  static_cast<int>(std::lround(area.y * scale_)));
}

std::string KwinSession::KscreenDoctor(const std::vector<std::string>& arguments) {
  std::vector<std::string> argv{"kscreen-doctor"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  // Its in-process backend talks to KWin over Wayland itself, without a KScreen daemon.
  return RunToEnd(argv, {{"KSCREEN_BACKEND_INPROCESS", "1"}, {"QT_QPA_PLATFORM", "wayland"}});
}

}  // namespace wayland
