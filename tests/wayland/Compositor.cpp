/*
 * Runs a compositor as a child process in a fresh temporary directory and ties to it what tests
 * use: an X connection, a pointer, client programs and screenshots. A session calls Start or
 * StartOnBus and records the socket and display names; the X connection and the pointer are then
 * made on first use and kept. Launch builds a client's environment from the names known at that
 * moment. End takes things down in order: the test's connections, the bus's child, then the
 * compositor process.
 */
#include "Compositor.h"

#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include "desktop/XErrors.h"

namespace wayland {
namespace {

constexpr Seconds HelperTimeout{10};
// How long a compositor on a bus may take to end with the bus's child.
constexpr std::chrono::milliseconds BusEndTimeout{5000};

}  // namespace

std::filesystem::path ProgramPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::istringstream directories(path != nullptr ? path : "/usr/bin:/bin");
  // An empty entry gives a bare relative name, which is looked up in the current directory, as a
  // shell does.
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

Compositor::Compositor(const std::string& name, int width, int height)
    : name_(name), width_(width), height_(height) {
  std::string pattern =
      (std::filesystem::temp_directory_path() / ("peekstrip-" + name + "-XXXXXX"));
  // mkdtemp writes the real name over the X's in place, so the pattern is a writable string and
  // afterwards holds the directory's path.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary directory");
  directory_ = pattern;
  UseFont(desktop::DejaVuSans);
}

Compositor::~Compositor() {
  // The processes must be gone before their directory is, since their sockets and logs live in it.
  End();
  std::error_code ignored;
  std::filesystem::remove_all(directory_, ignored);
}

void Compositor::Start(const std::vector<std::string>& command,
                       const ChildProcess::Environment& environment) {
  ChildProcess::Environment all{{"XDG_RUNTIME_DIR", directory_.string()},
                                {"HOME", directory_.string()},
                                {"WAYLAND_DISPLAY", ""},
                                {"DISPLAY", ""}};
  all.insert(all.end(), environment.begin(), environment.end());
  compositor_ = std::make_unique<ChildProcess>(command, all, Log(name_));
}

void Compositor::StartOnBus(const std::function<std::string(const std::string& child)>& start,
                            const ChildProcess::Environment& environment, Seconds timeout) {
  // The bus session comes first because its child's command line becomes part of the compositor's.
  // Start then returns at once, and the child's report is what shows that the compositor is up.
  bus_ = std::make_unique<BusSession>(directory_);
  Start(BusSession::Command(start(bus_->ChildCommand())), environment);
  WaitUntilReady([&] { return bus_->Reported(); }, timeout);
}

void Compositor::WaitUntilReady(const std::function<bool()>& ready, Seconds timeout,
                                const std::filesystem::path& alsoLog) {
  // The wait also stops when the compositor exits, so a crash at start is reported without sitting
  // out the timeout. The flag tells the two endings apart. Readiness is asked first, so a
  // compositor that is ready and then ends still counts as started.
  bool isReady = false;
  desktop::WaitUntil(
      [&] { return (isReady = ready()) || compositor_->WaitForExit(std::chrono::milliseconds(0)); },
      timeout);
  if (!isReady) {
    throw std::runtime_error(name_ + " did not start:\n" + OutputOf(name_) +
                             (alsoLog.empty() ? "" : ReadFile(alsoLog)));
  }
}

void Compositor::End() {
  Disconnect();
  // A second call, such as the destructor's after a session's own, stops here and does not end the
  // bus's child again. So does the call for a compositor that was never started.
  if (compositor_ == nullptr) return;
  if (bus_ != nullptr) {
    bus_->End();
    compositor_->WaitForExit(BusEndTimeout);
  }
  // What has not ended is stopped by its process id.
  compositor_.reset();
}

void Compositor::UseFont(const std::string& family) {
  desktop::WriteFontConfig(FontConfig(), family);
}

void Compositor::Disconnect() {
  // The pointer and the X connection go while the compositor still runs. Both members end up null,
  // which makes a repeated call harmless.
  pointer_.reset();
  if (display_ != nullptr) XCloseDisplay(display_);
  display_ = nullptr;
}

ChildProcess::Environment Compositor::WaylandEnvironment() const {
  return {{"WAYLAND_DISPLAY", waylandDisplay_}, {"XDG_RUNTIME_DIR", directory_.string()}};
}

const std::string& Compositor::XDisplayName() {
  // A name set through SetXDisplayName is used as it is; StartXwayland runs only while none is
  // known. If it throws, the name stays empty and the next call tries again.
  if (xDisplayName_.empty()) xDisplayName_ = StartXwayland();
  return xDisplayName_;
}

// Reached when a session neither sets a display name nor overrides this.
std::string Compositor::StartXwayland() {
  throw std::runtime_error("this " + name_ + " runs no Xwayland");
}

Display* Compositor::X() {
  if (display_ == nullptr) {
    const std::string& name = XDisplayName();
    display_ = XOpenDisplay(name.c_str());
    if (display_ == nullptr) throw std::runtime_error("cannot connect to " + name);
    // Xwayland's windows may vanish between listing them and asking about them, and a window
    // partly off the screen cannot be read; the asking call then fails and says so.
    XSetErrorHandler(desktop::XErrorHandler<BadWindow, BadMatch>);
  }
  return display_;
}

ChildProcess::Environment Compositor::ClientEnvironment() const {
  ChildProcess::Environment environment = WaylandEnvironment();
  if (bus_ != nullptr) {
    environment.emplace_back("DBUS_SESSION_BUS_ADDRESS",
                             bus_->Variable("DBUS_SESSION_BUS_ADDRESS"));
  }
  // This reads the member rather than XDisplayName(), so launching a client does not start a lazy
  // Xwayland. A client that needs DISPLAY must be launched after XDisplayName() or X() has been
  // called.
  if (HasXDisplay()) environment.emplace_back("DISPLAY", xDisplayName_);
  return environment;
}

std::unique_ptr<ChildProcess> Compositor::Launch(const std::vector<std::string>& argv,
                                                 const ChildProcess::Environment& environment) {
  ChildProcess::Environment all = desktop::ClientEnvironment(FontConfig());
  const ChildProcess::Environment sockets = ClientEnvironment();
  all.insert(all.end(), sockets.begin(), sockets.end());
  all.insert(all.end(), environment.begin(), environment.end());
  // The log is named by the last part of the path: /usr/bin/foo writes to foo.log. OutputOf
  // shortens its argument the same way, so it takes either form, and two runs of one program share
  // a file name.
  return std::make_unique<ChildProcess>(argv, all, Log(desktop::BaseName(argv[0])));
}

std::string Compositor::OutputOf(const std::string& path) const {
  return ReadFile(Log(desktop::BaseName(path)));
}

std::string Compositor::RunToEnd(const std::vector<std::string>& argv,
                                 const ChildProcess::Environment& environment) {
  const std::unique_ptr<ChildProcess> helper = Launch(argv, environment);
  const std::optional<int> status =
      helper->WaitForExit(std::chrono::duration_cast<std::chrono::milliseconds>(HelperTimeout));
  const std::string output = OutputOf(argv[0]);
  // No status means the helper was still running at the timeout, which counts as a failure just
  // like a nonzero exit code.
  if (!status || desktop::ExitCode(*status) != 0) {
    throw std::runtime_error(argv[0] + " failed: " + output);
  }
  return output;
}

VirtualPointer& Compositor::Pointer() {
  // A session chooses the kind of pointer by overriding MakePointer. The object is kept until
  // Disconnect, so relative moves in one test go through the same pointer.
  if (pointer_ == nullptr) pointer_ = MakePointer();
  return *pointer_;
}

std::unique_ptr<VirtualPointer> Compositor::MakePointer() {
  return std::make_unique<VirtualPointer>(ClientEnvironment(), Width(), Height(),
                                          Log("virtual-pointer"));
}

Screenshot Compositor::Shoot(const desktop::Box&) {
  throw std::runtime_error("this compositor takes no screenshots for the tests");
}

Screenshot Compositor::ReadShot(const std::function<void(const std::string& path)>& take, int left,
                                int top) {
  // The counter is raised first, so the files are shot-1.ppm, shot-2.ppm and so on. Each is
  // deleted once read, which keeps a polling test from filling the directory; one left by a
  // throwing step goes with the directory.
  const std::string path = (directory_ / ("shot-" + std::to_string(++shots_) + ".ppm")).string();
  take(path);
  Screenshot shot = ReadPpm(path, left, top);
  std::filesystem::remove(path);
  return shot;
}

}  // namespace wayland
