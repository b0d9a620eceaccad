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

}  // namespace

bool Installed(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::istringstream directories(path != nullptr ? path : "/usr/bin:/bin");
  for (std::string directory; std::getline(directories, directory, ':');) {
    if (access((std::filesystem::path(directory) / program).c_str(), X_OK) == 0) return true;
  }
  return false;
}

namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The test's own user, by the name xhost takes.
std::string UserName() {
  const passwd* entry = getpwuid(geteuid());
  if (entry == nullptr) throw std::runtime_error("the test's user has no name");
  return entry->pw_name;
}

std::string BaseName(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

// Xwayland's windows may vanish between listing them and asking about them; the asking call
// then fails and says so.
int OnXError(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow || error->error_code == BadMatch) return 0;
  char text[128];
  XGetErrorText(display, error->error_code, text, sizeof text);
  ADD_FAILURE() << "X error " << text << " in request " << int{error->request_code};
  return 0;
}

}  // namespace

std::optional<std::string> SwayMissing() {
  for (const char* program : {"sway", "swaymsg", "Xwayland", "xhost", "grim", "setpriv"}) {
    if (!Installed(program)) {
      return std::string(program) + " is not installed (scripts/setup test installs it)";
    }
  }
  return std::nullopt;
}

SwaySession::SwaySession(const SwayOptions& options) : options_(options) {
  std::string pattern = (std::filesystem::temp_directory_path() / "peekstrip-sway-XXXXXX");
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary directory");
  directory_ = pattern;
  const bool asRoot = geteuid() == 0;
  // Sway's runtime directory and home: its user's alone, as a login would make it.
  if (asRoot && chown(directory_.c_str(), CompositorUser, CompositorUser) != 0) {
    throw std::runtime_error("cannot hand the runtime directory to the compositor's user");
  }
  const std::filesystem::path config = directory_ / "config";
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
                                             {"XDG_RUNTIME_DIR", directory_.string()},
                                             {"HOME", directory_.string()},
                                             {"WLR_BACKENDS", "headless"},
                                             {"WLR_LIBINPUT_NO_DEVICES", "1"},
                                             {"WLR_RENDERER", "pixman"},
                                             {"WAYLAND_DISPLAY", ""},
                                             {"DISPLAY", ""},
                                         },
                                         (directory_ / "sway.log").string());
  // Ready once it listens on both its Wayland and its command socket.
  const auto listening = desktop::WaitUntil(
      [&] {
        if (sway_->WaitForExit(std::chrono::milliseconds(0))) return true;
        for (const auto& entry : std::filesystem::directory_iterator(directory_)) {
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
  pointer_.reset();
  if (display_ != nullptr) XCloseDisplay(display_);
  // Sway ends its Xwayland with itself.
  sway_.reset();
  std::error_code ignored;
  std::filesystem::remove_all(directory_, ignored);
}

ChildProcess::Environment SwaySession::WaylandEnvironment() const {
  return {{"WAYLAND_DISPLAY", waylandDisplay_}, {"XDG_RUNTIME_DIR", directory_.string()}};
}

const std::string& SwaySession::XDisplayName() {
  if (xDisplayName_.empty()) StartXwayland();
  return xDisplayName_;
}

void SwaySession::StartXwayland() {
  // Only sway's children know its Xwayland's display, and only its user may connect at first:
  // a child of sway opens the server to the test's user and reports the display. Its first
  // client is what starts Xwayland.
  const std::filesystem::path script = directory_ / "open-x.sh";
  const std::filesystem::path answer = directory_ / "x-display";
  std::ofstream(script) << "xhost +si:localuser:" << UserName() << " >'"
                        << (directory_ / "xhost.log").string() << "' 2>&1 && printenv DISPLAY >'"
                        << answer.string() << ".part' && mv '" << answer.string() << ".part' '"
                        << answer.string() << "'\n";
  Command("exec sh " + script.string());
  const bool reported =
      desktop::WaitUntil([&] { return std::filesystem::exists(answer); }, StartTimeout).has_value();
  if (!reported) {
    throw std::runtime_error("Xwayland did not start:\n" + ReadFile(directory_ / "xhost.log") +
                             OutputOf("sway"));
  }
  std::string name = ReadFile(answer);
  while (!name.empty() && (name.back() == '\n')) name.pop_back();
  xDisplayName_ = name;
}

Display* SwaySession::X() {
  if (display_ == nullptr) {
    display_ = XOpenDisplay(XDisplayName().c_str());
    if (display_ == nullptr) throw std::runtime_error("cannot connect to " + xDisplayName_);
    XSetErrorHandler(OnXError);
  }
  return display_;
}

std::unique_ptr<ChildProcess> SwaySession::Launch(const std::vector<std::string>& argv,
                                                  const ChildProcess::Environment& environment) {
  ChildProcess::Environment all = WaylandEnvironment();
  if (!xDisplayName_.empty()) all.emplace_back("DISPLAY", xDisplayName_);
  // A sanitized build reports leaks of its own; those of the X libraries are not ours to mend.
  all.emplace_back("LSAN_OPTIONS",
                   std::string("suppressions=") + LSAN_SUPPRESSIONS + ":print_suppressions=0");
  all.insert(all.end(), environment.begin(), environment.end());
  return std::make_unique<ChildProcess>(argv, all,
                                        (directory_ / (BaseName(argv[0]) + ".log")).string());
}

std::string SwaySession::OutputOf(const std::string& path) const {
  return ReadFile(directory_ / (BaseName(path) + ".log"));
}

std::string SwaySession::RunSwaymsg(const std::vector<std::string>& arguments) {
  std::vector<std::string> command{"swaymsg", "-s", swaySocket_, "-r"};
  command.insert(command.end(), arguments.begin(), arguments.end());
  const std::string output = (directory_ / ("swaymsg-" + std::to_string(++runs_))).string();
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

VirtualPointer& SwaySession::Pointer() {
  if (pointer_ == nullptr) {
    pointer_ =
        std::make_unique<VirtualPointer>(WaylandEnvironment(), options_.width, options_.height,
                                         (directory_ / "virtual-pointer.log").string());
  }
  return *pointer_;
}

Screenshot SwaySession::Capture(const desktop::Box& area) {
  const std::string path = (directory_ / ("shot-" + std::to_string(++runs_) + ".ppm")).string();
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
