#include "KwinSession.h"

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace wayland {
namespace {

constexpr Seconds StartTimeout{20};
constexpr Seconds HelperTimeout{10};
constexpr const char* SocketName = "wayland-0";  // in the session's own runtime directory

std::string Number(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

}  // namespace

std::optional<std::string> KwinMissing() {
  if (auto missing = MissingProgram({"kwin_wayland", "dbus-run-session"})) return missing;
  if (!FAKE_INPUT_BUILT) {
    return std::string(
        "the tests were built without KWin's fake-input protocol "
        "(plasma-wayland-protocols, which scripts/setup test installs)");
  }
  if (std::system("/usr/bin/python3 -c 'import dbus' 2>/dev/null") != 0) {
    return std::string("python3-dbus is not installed (scripts/setup test installs it)");
  }
  return std::nullopt;
}

KwinSession::KwinSession(const KwinOptions& options)
    : Compositor("kwin", options.width, options.height), scale_(options.scale) {
  const std::filesystem::path& directory = Directory();
  // The installed binary carries a file capability that a container may refuse to run; a copy
  // has none. KWin's platform code wants its file name to end in kwin_wayland.
  const std::filesystem::path binary = directory / "kwin_wayland";
  std::filesystem::copy_file(ProgramPath("kwin_wayland"), binary);
  bus_ = std::make_unique<BusSession>(directory);
  std::string start = "exec '" + binary.string() + "' --virtual --width " +
                      std::to_string(options.width) + " --height " +
                      std::to_string(options.height) + " --scale " + Number(options.scale) +
                      " --output-count " + std::to_string(options.outputs) + " --socket " +
                      SocketName + " --no-lockscreen --no-global-shortcuts --no-kactivities";
  if (options.xwayland) start += " --xwayland";
  start += " --exit-with-session \"" + bus_->ChildCommand() + "\"";
  const bool started = bus_->Start(start,
                                   {{"XDG_RUNTIME_DIR", directory.string()},
                                    {"HOME", directory.string()},
                                    {"WAYLAND_DISPLAY", ""},
                                    {"DISPLAY", ""},
                                    {"KWIN_WAYLAND_NO_PERMISSION_CHECKS", "1"},
                                    {"KWIN_SCREENSHOT_NO_PERMISSION_CHECKS", "1"}},
                                   Log("kwin"), StartTimeout);
  if (!started) throw std::runtime_error("KWin did not start:\n" + OutputOf("kwin"));
  // KWin starts its child once its Xwayland is up.
  if (options.xwayland) xDisplayName_ = bus_->Variable("DISPLAY");
}

KwinSession::~KwinSession() {
  Disconnect();
  screenshots_.reset();
  // KWin ends with its child, and its Xwayland and the session bus with it.
  bus_.reset();
}

const std::string& KwinSession::XDisplayName() {
  if (xDisplayName_.empty()) throw std::runtime_error("this KWin runs no Xwayland");
  return xDisplayName_;
}

ChildProcess::Environment KwinSession::ClientEnvironment() const {
  ChildProcess::Environment environment{
      {"WAYLAND_DISPLAY", SocketName},
      {"XDG_RUNTIME_DIR", Directory().string()},
      {"DBUS_SESSION_BUS_ADDRESS", bus_->Variable("DBUS_SESSION_BUS_ADDRESS")}};
  if (!xDisplayName_.empty()) environment.emplace_back("DISPLAY", xDisplayName_);
  return environment;
}

std::unique_ptr<VirtualPointer> KwinSession::MakePointer() {
  return std::make_unique<VirtualPointer>(ClientEnvironment(), Width(), Height(),
                                          Log("fake-input"));
}

std::string KwinSession::Run(const std::vector<std::string>& argv,
                             const ChildProcess::Environment& environment) {
  const std::unique_ptr<ChildProcess> helper = Launch(argv, environment);
  const std::optional<int> status =
      helper->WaitForExit(std::chrono::duration_cast<std::chrono::milliseconds>(HelperTimeout));
  const std::string output = OutputOf(argv[0]);
  if (!status || desktop::ExitCode(*status) != 0) {
    throw std::runtime_error(argv[0] + " failed: " + output);
  }
  return output;
}

Screenshot KwinSession::Capture(const desktop::Box& area) {
  const std::string path = (Directory() / ("shot-" + std::to_string(++runs_) + ".ppm")).string();
  if (screenshots_ == nullptr) {
    screenshots_ = std::make_unique<CommandTool>(
        std::vector<std::string>{"/usr/bin/python3", KWIN_SCREENSHOT_SCRIPT,
                                 bus_->Variable("DBUS_SESSION_BUS_ADDRESS")},
        ChildProcess::Environment{}, Log("screenshots"));
  }
  const std::string answer = screenshots_->Ask(
      "capture " + std::to_string(area.x) + " " + std::to_string(area.y) + " " +
      std::to_string(area.width) + " " + std::to_string(area.height) + " " + path);
  if (answer != "ok") throw std::runtime_error("KWin's screenshot failed: " + answer);
  Screenshot shot = ReadPpm(path, static_cast<int>(std::lround(area.x * scale_)),
                            static_cast<int>(std::lround(area.y * scale_)));
  std::filesystem::remove(path);
  return shot;
}

std::string KwinSession::KscreenDoctor(const std::vector<std::string>& arguments) {
  std::vector<std::string> argv{"kscreen-doctor"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  // Its in-process backend talks to KWin over Wayland itself, without a KScreen daemon.
  return Run(argv, {{"KSCREEN_BACKEND_INPROCESS", "1"}, {"QT_QPA_PLATFORM", "wayland"}});
}

}  // namespace wayland
