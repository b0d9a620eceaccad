#include "SwaySession.h"

#include <pwd.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>

namespace wayland {
namespace {

constexpr Seconds StartTimeout{15};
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
  Start(
      command,
      {{"WLR_BACKENDS", "headless"}, {"WLR_LIBINPUT_NO_DEVICES", "1"}, {"WLR_RENDERER", "pixman"}});
  // Ready once it listens on both its Wayland and its command socket.
  WaitUntilReady(
      [&] {
        for (const auto& entry : std::filesystem::directory_iterator(directory)) {
          const std::string name = entry.path().filename().string();
          if (!entry.is_socket()) continue;
          if (name.starts_with("wayland-")) SetWaylandDisplay(name);
          if (name.starts_with("sway-ipc.")) swaySocket_ = entry.path().string();
        }
        return !WaylandDisplay().empty() && !swaySocket_.empty();
      },
      StartTimeout);
}

std::string SwaySession::StartXwayland() {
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
  return name;
}

std::string SwaySession::RunSwaymsg(const std::vector<std::string>& arguments) {
  std::vector<std::string> command{"swaymsg", "-s", swaySocket_, "-r"};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return RunToEnd(command);
}

std::string SwaySession::Message(const std::string& type) {
  return RunSwaymsg({"-t", type});
}

void SwaySession::Command(const std::string& command) {
  RunSwaymsg({command});
}

Screenshot SwaySession::Shoot(const desktop::Box& area) {
  const std::string geometry = std::to_string(area.x) + "," + std::to_string(area.y) + " " +
                               std::to_string(area.width) + "x" + std::to_string(area.height);
  return ReadShot(
      [&](const std::string& path) {
        RunToEnd({"grim", "-t", "ppm", "-g", geometry, path});
      },
      area.x, area.y);
}

}  // namespace wayland
