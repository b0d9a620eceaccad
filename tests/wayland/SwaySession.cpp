#include "SwaySession.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace wayland {
namespace {

constexpr Seconds StartTimeout{15};
constexpr Seconds HelperTimeout{10};
// The user sway runs as when the tests run as root: nobody, which needs no account of its own.
constexpr uid_t CompositorUser = 65534;

// The test's own user, by the name xhost takes.
std::string UserName() {
  const passwd* entry = getpwuid(geteuid());
  if (entry == nullptr) throw std::runtime_error("the test's user has no name");
  return entry->pw_name;
}

}  // namespace

std::optional<std::string> SwayMissing() {
  return MissingProgram({"sway", "swaymsg", "Xwayland", "xhost", "grim", "setpriv"});
}

SwaySession::SwaySession(const SwayOptions& options)
    : Compositor("sway", options.width, options.height) {
  const std::filesystem::path& directory = Directory();
  const bool asRoot = geteuid() == 0;
  // Sway's runtime directory and home: its user's alone, as a login would make it.
  if (asRoot && chown(directory.c_str(), CompositorUser, CompositorUser) != 0) {
    throw std::runtime_error("cannot hand the runtime directory to the compositor's user");
  }
  const std::filesystem::path config = directory / "config";
  std::ofstream(config) << "output HEADLESS-1 mode " << options.width << "x" << options.height
                        << "\nxwayland enable\n";

  std::vector<std::string> command;
  if (asRoot) {
    command = {"setpriv", "--reuid=" + std::to_string(CompositorUser),
               "--regid=" + std::to_string(CompositorUser), "--clear-groups", "--"};
  }
  for (const std::string& word : {std::string("sway"), std::string("-c"), config.string()}) {
    command.push_back(word);
  }
  sway_ = std::make_unique<ChildProcess>(command,
                                         ChildProcess::Environment{
                                             {"XDG_RUNTIME_DIR", directory.string()},
                                             {"HOME", directory.string()},
                                             {"WLR_BACKENDS", "headless"},
                                             {"WLR_LIBINPUT_NO_DEVICES", "1"},
                                             {"WLR_RENDERER", "pixman"},
                                             {"WAYLAND_DISPLAY", ""},
                                             {"DISPLAY", ""},
                                         },
                                         Log("sway"));
  // Ready once it listens on both its Wayland and its command socket.
  const auto listening = desktop::WaitUntil(
      [&] {
        if (sway_->WaitForExit(std::chrono::milliseconds(0))) return true;
        for (const auto& entry : std::filesystem::directory_iterator(directory)) {
          const std::string name = entry.path().filename().string();
          if (!entry.is_socket()) continue;
          if (name.starts_with("wayland-")) waylandDisplay_ = name;
          if (name.starts_with("sway-ipc.")) swaySocket_ = entry.path().string();
        }
        return !waylandDisplay_.empty() && !swaySocket_.empty();
      },
      StartTimeout);
  if (!listening || waylandDisplay_.empty() || swaySocket_.empty()) {
    throw std::runtime_error("sway did not start:\n" + OutputOf("sway"));
  }
}

SwaySession::~SwaySession() {
  Disconnect();
  // Sway ends its Xwayland with itself.
  sway_.reset();
}

ChildProcess::Environment SwaySession::WaylandEnvironment() const {
  return {{"WAYLAND_DISPLAY", waylandDisplay_}, {"XDG_RUNTIME_DIR", Directory().string()}};
}

const std::string& SwaySession::XDisplayName() {
  if (xDisplayName_.empty()) StartXwayland();
  return xDisplayName_;
}

void SwaySession::StartXwayland() {
  const std::filesystem::path& directory = Directory();
  // Only sway's children know its Xwayland's display, and only its user may connect at first:
  // a child of sway opens the server to the test's user and reports the display. Its first
  // client is what starts Xwayland.
  const std::filesystem::path script = directory / "open-x.sh";
  const std::filesystem::path answer = directory / "x-display";
  std::ofstream(script) << "xhost +si:localuser:" << UserName() << " >'"
                        << (directory / "xhost.log").string() << "' 2>&1 && printenv DISPLAY >'"
                        << answer.string() << ".part' && mv '" << answer.string() << ".part' '"
                        << answer.string() << "'\n";
  Command("exec sh " + script.string());
  const bool reported =
      desktop::WaitUntil([&] { return std::filesystem::exists(answer); }, StartTimeout).has_value();
  if (!reported) {
    throw std::runtime_error("Xwayland did not start:\n" + ReadFile(directory / "xhost.log") +
                             OutputOf("sway"));
  }
  std::string name = ReadFile(answer);
  while (!name.empty() && (name.back() == '\n')) name.pop_back();
  xDisplayName_ = name;
}

ChildProcess::Environment SwaySession::ClientEnvironment() const {
  ChildProcess::Environment environment = WaylandEnvironment();
  if (!xDisplayName_.empty()) environment.emplace_back("DISPLAY", xDisplayName_);
  return environment;
}

std::string SwaySession::RunSwaymsg(const std::vector<std::string>& arguments) {
  std::vector<std::string> command{"swaymsg", "-s", swaySocket_, "-r"};
  command.insert(command.end(), arguments.begin(), arguments.end());
  const std::string output = Log("swaymsg-" + std::to_string(++runs_));
  ChildProcess swaymsg(command, {}, output);
  const std::optional<int> status =
      swaymsg.WaitForExit(std::chrono::duration_cast<std::chrono::milliseconds>(HelperTimeout));
  const std::string answer = ReadFile(output);
  if (!status || desktop::ExitCode(*status) != 0) {
    throw std::runtime_error("swaymsg failed: " + answer);
  }
  return answer;
}

std::string SwaySession::Message(const std::string& type) {
  return RunSwaymsg({"-t", type});
}

void SwaySession::Command(const std::string& command) {
  RunSwaymsg({command});
}

std::unique_ptr<VirtualPointer> SwaySession::MakePointer() {
  return std::make_unique<VirtualPointer>(WaylandEnvironment(), Width(), Height(),
                                          Log("virtual-pointer"));
}

Screenshot SwaySession::Capture(const desktop::Box& area) {
  const std::string path = (Directory() / ("shot-" + std::to_string(++runs_) + ".ppm")).string();
  const std::string geometry = std::to_string(area.x) + "," + std::to_string(area.y) + " " +
                               std::to_string(area.width) + "x" + std::to_string(area.height);
  const std::unique_ptr<ChildProcess> grim = Launch({"grim", "-t", "ppm", "-g", geometry, path});
  const std::optional<int> status =
      grim->WaitForExit(std::chrono::duration_cast<std::chrono::milliseconds>(HelperTimeout));
  if (!status || desktop::ExitCode(*status) != 0) {
    throw std::runtime_error("grim failed: " + OutputOf("grim"));
  }
  Screenshot shot = ReadPpm(path, area.x, area.y);
  std::filesystem::remove(path);
  return shot;
}

}  // namespace wayland
