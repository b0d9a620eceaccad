/*
 * Gives a desktop test its own D-Bus session bus, an accessibility launcher on it and Python
 * client programs, all working in one temporary directory. The constructor starts the session bus,
 * reads its address from the daemon's log and then, unless told otherwise, starts the launcher and
 * has a client check the registry. Later programs find the bus through Environment(), and their
 * output goes to log files from which addresses and answers are read back. Daemons stopped by
 * Freeze are kept in frozen_, so that they can be continued before anything waits for them to end.
 */
#include "AccessibilityBus.h"

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "Files.h"

namespace desktop {
namespace {

constexpr const char* kLauncher = "/usr/libexec/at-spi-bus-launcher";
constexpr const char* kRegistry = "/usr/libexec/at-spi2-registryd";

}  // namespace

// The checks run in order and the first that fails gives the reason; an empty result means that
// all of them passed.
std::optional<std::string> AccessibilityMissing() {
  if (std::system("command -v dbus-daemon >/dev/null && command -v dbus-send >/dev/null") != 0) {
    return std::string("dbus-daemon is not installed (scripts/setup test installs it)");
  }
  if (access(kLauncher, X_OK) != 0 || access(kRegistry, X_OK) != 0) {
    return std::string("at-spi2-core is not installed (scripts/setup test installs it)");
  }
  if (std::system("/usr/bin/python3 -c 'import pyatspi' 2>/dev/null") != 0) {
    return std::string("python3-pyatspi is not installed (scripts/setup test installs it)");
  }
  return std::nullopt;
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
  // std::getline yields nothing after a final tab, so the empty last field is added by hand:
  // "a\tb\t" gives "a", "b" and "". An empty line gives no fields.
  if (!line.empty() && line.back() == '\t') fields.emplace_back();
  return fields;
}

AccessibilityBus::AccessibilityBus(Launcher launcher) {
  // mkdtemp overwrites the X characters in place, so afterwards this string holds the real path.
  std::string pattern = (std::filesystem::temp_directory_path() / "peekstrip-a11y-XXXXXX");
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary directory");
  directory_ = pattern;
  // A session bus that starts no service on demand: the system's own session configuration would
  // start a launcher of its own at the first question for the accessibility bus, with a bus at
  // the user's one cache path, which every test running beside this one would share.
  const std::filesystem::path config = directory_ / "session.conf";
  std::ofstream(config) << "<busconfig>\n"
                           "  <type>session</type>\n"
                           "  <listen>unix:dir="
                        << directory_.string()
                        << "</listen>\n"
                           "  <auth>EXTERNAL</auth>\n"
                           "  <policy context=\"default\">\n"
                           "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                           "    <allow eavesdrop=\"true\"/>\n"
                           "    <allow own=\"*\"/>\n"
                           "  </policy>\n"
                           "</busconfig>\n";
  bus_ = std::make_unique<ChildProcess>(
      std::vector<std::string>{"dbus-daemon", "--config-file=" + config.string(), "--nofork",
                               "--print-address=1"},
      ChildProcess::Environment{}, (directory_ / "dbus-daemon.log").string());
  const bool up = WaitUntil(
                      [&] {
                        // The address is the line of its own among the daemon's warnings.
                        std::istringstream printed(ReadFile(directory_ / "dbus-daemon.log"));
                        for (std::string line; std::getline(printed, line);) {
                          // A line that reached the end of the file has no newline yet and may be
                          // half written, so it is left for the next look at the log.
                          if (line.starts_with("unix:") && !printed.eof()) address_ = line;
                        }
                        return !address_.empty();
                      },
                      Seconds(5))
                      .has_value();
  if (!up) throw std::runtime_error("the session bus did not come up");
  if (launcher != Launcher::Absent) StartLauncher(launcher);
}

// Waits in two stages, first for the launcher to answer with its bus address, then for the
// registry client to succeed; a failure of either throws with the matching log. Any value but
// Launcher::On starts it with --a11y=0.
void AccessibilityBus::StartLauncher(Launcher launcher, const std::string& runtime) {
  const std::filesystem::path runtimeDirectory = directory_ / runtime;
  std::filesystem::create_directories(runtimeDirectory);
  // No X display: the launcher would name its bus on the root window, and the clients must find
  // it through the session bus as the strip does.
  ChildProcess::Environment environment = Environment();
  // The memory backend keeps settings inside the process, so the user's stored desktop settings
  // neither affect the launcher nor are changed by it.
  environment.insert(environment.end(), {{"DISPLAY", ""},
                                         {"WAYLAND_DISPLAY", ""},
                                         {"XDG_RUNTIME_DIR", runtimeDirectory.string()},
                                         {"GSETTINGS_BACKEND", "memory"}});
  launcher_ = std::make_unique<ChildProcess>(
      std::vector<std::string>{kLauncher, "--launch-immediately",
                               launcher == Launcher::On ? "--a11y=1" : "--a11y=0"},
      environment, (directory_ / "launcher.log").string());
  // Each question may take 2 seconds, and a failed or timed-out one counts as not up yet.
  const auto answers = [&] {
    return Run({"dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                "org.a11y.Bus.GetAddress"},
               Seconds(2)) == 0;
  };
  if (!WaitUntil(answers, Seconds(10))) {
    throw std::runtime_error("the accessibility bus did not come up: " +
                             ReadFile(directory_ / "launcher.log"));
  }
  // The registry runs before the strip comes, as on a desktop: started on demand by the strip's
  // registration instead, it may take longer than that registration waits on a loaded machine.
  if (Client({"registry"}, Seconds(25)).status != 0) {
    throw std::runtime_error("the registry did not come up: " +
                             ReadFile(directory_ / "registry.log"));
  }
}

void AccessibilityBus::StopLauncher() {
  if (launcher_ == nullptr) return;
  // Looked up while the launcher still runs, because the daemon is recognised as its child;
  // without a launcher the search gives -1.
  const pid_t daemon = AccessibilityDaemon();
  // A stopped daemon could not react to its launcher ending, and the wait below would run to its
  // full 5 seconds.
  if (std::erase(frozen_, daemon) > 0) kill(daemon, SIGCONT);
  launcher_.reset();
  // Its bus ends with it, a moment later.
  WaitUntil([&] { return daemon <= 0 || kill(daemon, 0) != 0; }, Seconds(5));
}

std::string AccessibilityBus::AccessibilityAddress() {
  Run({"dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
       "org.a11y.Bus.GetAddress"},
      Seconds(5));
  // Run names the log after the program, so the reply to the call above is in dbus-send.log.
  const std::string reply = ReadFile(directory_ / "dbus-send.log");
  const std::size_t start = reply.find("string \"");
  if (start == std::string::npos) throw std::runtime_error("no accessibility bus: " + reply);
  // Skips the 8 characters of the marker, so string "unix:path=/x" gives unix:path=/x, up to the
  // closing quote.
  const std::size_t from = start + 8;
  return reply.substr(from, reply.find('"', from) - from);
}

pid_t AccessibilityBus::AccessibilityDaemon() const {
  if (launcher_ == nullptr) return -1;
  // The launcher's child.
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    // Under /proc only the entries whose names are all digits are processes.
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const std::string stat = ReadFile(entry.path() / "stat");
    const std::size_t end = stat.rfind(')');
    if (end == std::string::npos || stat.find("(dbus-daemon)") == std::string::npos) continue;
    // In a line such as "12 (dbus-daemon) S 7" the name may itself hold blanks or brackets, so
    // reading starts two characters past the last ")", at the state and then the parent's id.
    std::istringstream fields(stat.substr(end + 2));
    std::string state;
    pid_t parent = 0;
    fields >> state >> parent;
    if (parent == launcher_->Pid()) return std::stoi(name);
  }
  return -1;
}

void AccessibilityBus::Freeze(pid_t daemon) {
  // AccessibilityDaemon gives -1 when it finds none, and kill with -1 would signal every process
  // the user may signal, so the check on the pid must come first.
  if (daemon <= 0 || kill(daemon, SIGSTOP) != 0) throw std::runtime_error("no daemon to stop");
  frozen_.push_back(daemon);
}

void AccessibilityBus::Thaw(pid_t daemon) {
  // Only a pid that Freeze recorded is signalled, so a second Thaw does nothing.
  if (std::erase(frozen_, daemon) > 0) kill(daemon, SIGCONT);
}

AccessibilityBus::~AccessibilityBus() {
  // Stopped, a daemon would take its SIGTERM only once it runs again.
  for (const pid_t daemon : frozen_) kill(daemon, SIGCONT);
  // The launcher ends before the session bus it is connected to, and the directory goes after both
  // since their logs lie in it. The error code overload keeps a failed removal from throwing out
  // of the destructor.
  launcher_.reset();
  bus_.reset();
  std::error_code ignored;
  std::filesystem::remove_all(directory_, ignored);
}

ChildProcess::Environment AccessibilityBus::Environment() const {
  return {{"DBUS_SESSION_BUS_ADDRESS", address_}};
}

// Returns the program's exit code, or -1 when it has not ended within the timeout.
int AccessibilityBus::Run(const std::vector<std::string>& argv, Seconds timeout) {
  ChildProcess::Environment environment = Environment();
  environment.emplace_back("DISPLAY", "");
  ChildProcess program(argv, environment, (directory_ / (BaseName(argv[0]) + ".log")).string());
  const std::optional<int> status =
      program.WaitForExit(std::chrono::duration_cast<std::chrono::milliseconds>(timeout));
  return status ? ExitCode(*status) : -1;
}

void AccessibilityBus::SetEnabled(bool enabled) {
  const int status =
      Run({"dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
           "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status", "string:IsEnabled",
           enabled ? "variant:boolean:true" : "variant:boolean:false"},
          Seconds(5));
  if (status != 0) throw std::runtime_error("the launcher refused IsEnabled");
}

// The first argument also names the log, so there must be at least one, and clients started with
// the same first argument share a log file.
std::unique_ptr<ChildProcess> AccessibilityBus::StartClient(
    const std::vector<std::string>& arguments) {
  std::vector<std::string> argv{"/usr/bin/python3", ATSPI_CLIENT_SCRIPT};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  ChildProcess::Environment environment = Environment();
  // Unbuffered, Python writes its output at once, so Lines can follow a client that is still
  // running.
  environment.insert(environment.end(), {{"DISPLAY", ""}, {"PYTHONUNBUFFERED", "1"}});
  return std::make_unique<ChildProcess>(argv, environment,
                                        (directory_ / (arguments[0] + ".log")).string());
}

std::vector<std::string> AccessibilityBus::Lines(const std::string& program) const {
  std::vector<std::string> lines;
  std::istringstream in(ReadFile(directory_ / (program + ".log")));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

AccessibilityBus::Answer AccessibilityBus::Client(const std::vector<std::string>& arguments,
                                                  Seconds timeout) {
  const std::unique_ptr<ChildProcess> client = StartClient(arguments);
  const std::optional<int> status =
      client->WaitForExit(std::chrono::duration_cast<std::chrono::milliseconds>(timeout));
  // The status is taken before the stop, so a client that ran out of time answers -1, together
  // with the lines it had printed by then.
  client->Stop();
  return {status ? ExitCode(*status) : -1, Lines(arguments[0])};
}

}  // namespace desktop
