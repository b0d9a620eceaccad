#include "Compositor.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace wayland {
namespace {

// Xwayland's windows may vanish between listing them and asking about them, and a window
// partly off the screen cannot be read; the asking call then fails and says so.
int OnXError(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow || error->error_code == BadMatch) return 0;
  char text[128];
  XGetErrorText(display, error->error_code, text, sizeof text);
  ADD_FAILURE() << "X error " << text << " in request " << int{error->request_code};
  return 0;
}

std::string BaseName(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

}  // namespace

std::filesystem::path ProgramPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::istringstream directories(path != nullptr ? path : "/usr/bin:/bin");
  for (std::string directory; std::getline(directories, directory, ':');) {
    const std::filesystem::path candidate = std::filesystem::path(directory) / program;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

bool Installed(const std::string& program) {
  return !ProgramPath(program).empty();
}

std::optional<std::string> MissingProgram(std::initializer_list<const char*> programs) {
  for (const char* program : programs) {
    if (!Installed(program)) {
      return std::string(program) + " is not installed (scripts/setup test installs it)";
    }
  }
  return std::nullopt;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

Compositor::Compositor(const std::string& name, int width, int height)
    : width_(width), height_(height) {
  std::string pattern =
      (std::filesystem::temp_directory_path() / ("peekstrip-" + name + "-XXXXXX"));
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary directory");
  directory_ = pattern;
  UseFont(desktop::DejaVuSans);
}

void Compositor::UseFont(const std::string& family) {
  desktop::WriteFontConfig(FontConfig(), family);
}

Compositor::~Compositor() {
  Disconnect();
  std::error_code ignored;
  std::filesystem::remove_all(directory_, ignored);
}

void Compositor::Disconnect() {
  pointer_.reset();
  if (display_ != nullptr) XCloseDisplay(display_);
  display_ = nullptr;
}

Display* Compositor::X() {
  if (display_ == nullptr) {
    const std::string& name = XDisplayName();
    display_ = XOpenDisplay(name.c_str());
    if (display_ == nullptr) throw std::runtime_error("cannot connect to " + name);
    XSetErrorHandler(OnXError);
  }
  return display_;
}

std::unique_ptr<ChildProcess> Compositor::Launch(const std::vector<std::string>& argv,
                                                 const ChildProcess::Environment& environment) {
  ChildProcess::Environment all = desktop::ClientEnvironment(FontConfig());
  const ChildProcess::Environment sockets = ClientEnvironment();
  all.insert(all.end(), sockets.begin(), sockets.end());
  all.insert(all.end(), environment.begin(), environment.end());
  return std::make_unique<ChildProcess>(argv, all, Log(BaseName(argv[0])));
}

std::string Compositor::OutputOf(const std::string& path) const {
  return ReadFile(Log(BaseName(path)));
}

VirtualPointer& Compositor::Pointer() {
  if (pointer_ == nullptr) pointer_ = MakePointer();
  return *pointer_;
}

Screenshot Compositor::Capture(const desktop::Box&) {
  throw std::runtime_error("this compositor takes no screenshots for the tests");
}

}  // namespace wayland
