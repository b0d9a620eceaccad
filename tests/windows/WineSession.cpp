/*
 * Builds a private X server and Wine prefix, runs programs on them and takes both down again. The
 * constructor starts Xvfb, learns its display number through a pipe and only then makes the
 * prefix, because wineboot already needs the display. Each Wine command after that gets its
 * environment from WineEnvironment, which ties it to this display and prefix. Helpers that run to
 * their end report failure by exception or by status, while the strip is kept as a running process
 * whose exit can be asked for.
 */
#include "WineSession.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <stdexcept>

extern char** environ;

namespace winetest {
namespace {

using namespace std::chrono_literals;

// A fresh prefix takes about 6 s to make; under a loaded machine much longer.
constexpr auto WinebootTimeout = 90s;
// Also bounds winepath. The unit stays seconds, which Probe's error message relies on when it
// prints the count.
constexpr auto ProbeTimeout = 60s;

// Reads the display number Xvfb writes to the -displayfd pipe once it accepts connections.
std::string ReadDisplayNumber(int fd, std::chrono::milliseconds timeout) {
  std::string number;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (number.empty() || number.back() != '\n') {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd ready{fd, POLLIN, 0};
    // Checking the time left first also keeps a negative value from poll, which would take it as
    // no limit.
    if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) break;
    char c;
    // At end of file read returns 0, so an Xvfb that dies early is reported at once instead of
    // after the whole timeout.
    if (read(fd, &c, 1) != 1) break;
    number += c;
  }
  if (number.empty() || number.back() != '\n') throw std::runtime_error("Xvfb did not start");
  number.pop_back();
  return number;
}

}  // namespace

WineSession::WineSession(const std::vector<std::string>& environment)
    : extraEnvironment_(environment) {
  int displayPipe[2];
  // Close-on-exec keeps the pipe out of other programs started later; Xvfb needs the write end, so
  // that descriptor is also handed to its Process.
  if (pipe2(displayPipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  std::vector<std::string> inherited;
  for (char** variable = environ; *variable != nullptr; ++variable) inherited.push_back(*variable);
  xServer_ = std::make_unique<Process>(
      std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(displayPipe[1]), "-screen", "0",
                               "1024x768x24", "-noreset", "-nolisten", "tcp"},
      inherited, OutputTo::Nowhere, "", displayPipe[1]);
  // With this copy closed, Xvfb holds the write end, and its death shows up as end of file in
  // ReadDisplayNumber.
  close(displayPipe[1]);
  const std::string number = ReadDisplayNumber(displayPipe[0], 20s);
  close(displayPipe[0]);
  display_ = ":" + number;

  // A constructor that throws never gets its destructor run, so a failed wineboot has to be
  // cleaned up here, or its server and folder would stay behind.
  try {
    MakePrefix();
  } catch (...) {
    TearDown();
    throw;
  }
}

void WineSession::MakePrefix() {
  std::string pattern = (std::filesystem::temp_directory_path() / "peekstrip-wine.XXXXXX").string();
  // mkdtemp writes the unique name over the X's in place. The path is stored before wineboot runs,
  // so that TearDown can find the folder if that fails.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  prefix_ = pattern;

  const Finished boot =
      RunToEnd({"wine", "wineboot", "--init"}, WineEnvironment(), WinebootTimeout);
  // A wineboot that ran out of time has no status, which also differs from 0 and so throws.
  if (boot.status != 0) throw std::runtime_error("wineboot failed");
}

WineSession::~WineSession() {
  TearDown();
}

// Works from the inside out: the strip, then whatever else runs on the prefix, then the folder,
// and last the X server those programs draw on. Waiting for the Wine server to end keeps it from
// writing to the folder during removal. An empty prefix_ means no folder was made, so the Wine
// steps are skipped.
void WineSession::TearDown() {
  strip_.reset();
  if (!prefix_.empty()) {
    // Stops this prefix's server and every Wine process on it, and nothing else.
    RunToEnd({"wineserver", "-k"}, WineEnvironment(), 20s);
    RunToEnd({"wineserver", "-w"}, WineEnvironment(), 20s);
    std::error_code ignored;
    // Takes an error code because this runs in the destructor, where a file that cannot be removed
    // must not throw.
    std::filesystem::remove_all(prefix_, ignored);
  }
  xServer_.reset();
}

std::vector<std::string> WineSession::WineEnvironment() const {
  std::vector<std::string> environment;
  const auto replaced = [this](const std::string& variable) {
    // Keeps the "=" in the name, so that an extra "LANG=de_DE.UTF-8" replaces LANG but leaves
    // LANGUAGE alone. Inherited variables that are set again below are dropped, so that no name
    // appears with both an old and a new value.
    const std::string name = variable.substr(0, variable.find('=') + 1);
    for (const char* own : {"DISPLAY=", "WINEPREFIX=", "WINEDEBUG=", "WINEDLLOVERRIDES="}) {
      if (name == own) return true;
    }
    for (const std::string& extra : extraEnvironment_) {
      if (extra.compare(0, name.size(), name) == 0) return true;
    }
    return false;
  };
  for (char** variable = environ; *variable != nullptr; ++variable) {
    if (!replaced(*variable)) environment.emplace_back(*variable);
  }
  environment.push_back("DISPLAY=" + display_);
  environment.push_back("WINEPREFIX=" + prefix_.string());
  environment.push_back("WINEDEBUG=-all");
  // No Mono or Gecko installer on the fresh prefix: nothing here needs them. No menu entries on
  // this machine's desktop for the shortcuts a program makes on the prefix.
  environment.push_back("WINEDLLOVERRIDES=mscoree,mshtml,winemenubuilder.exe=");
  environment.insert(environment.end(), extraEnvironment_.begin(), extraEnvironment_.end());
  return environment;
}

void WineSession::StartStrip(const std::vector<std::string>& launcher, const std::string& program) {
  std::vector<std::string> command = launcher;
  // The launcher's words come first, so "env NAME=value" ends up running "wine program" with that
  // variable set.
  command.insert(command.end(), {"wine", program});
  strip_ = std::make_unique<Process>(command, WineEnvironment());
}

// An empty result means either that the strip is still running after the timeout or that none was
// started.
std::optional<int> WineSession::StripExit(std::chrono::milliseconds timeout) {
  return strip_ ? strip_->Exit(timeout) : std::nullopt;
}

std::string WineSession::Probe(const std::vector<std::string>& arguments,
                               const std::string& input) {
  const Finished probe = RunToEnd(ProbeCommand(arguments), WineEnvironment(), ProbeTimeout, input);
  // No status means the time ran out. This has to be checked before the status is read below, and
  // it gives a hung probe a different message from a failed one.
  if (!probe.status) {
    throw std::runtime_error("peekprobe had not ended after " +
                             std::to_string(ProbeTimeout.count()) + " s");
  }
  if (*probe.status != 0) {
    throw std::runtime_error("peekprobe failed with status " + std::to_string(*probe.status));
  }
  return probe.output;
}

// The caller owns the process and no time limit applies to it, but it runs on this prefix, so
// TearDown's "wineserver -k" ends it too.
std::unique_ptr<Process> WineSession::StartProbe(const std::vector<std::string>& arguments) {
  return std::make_unique<Process>(ProbeCommand(arguments), WineEnvironment(), OutputTo::Dialogue);
}

std::vector<std::string> WineSession::ProbeCommand(const std::vector<std::string>& arguments) {
  std::vector<std::string> command{"wine", PEEKPROBE_EXE};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return command;
}

Finished WineSession::Run(const std::vector<std::string>& command,
                          std::chrono::milliseconds timeout) {
  return RunToEnd(command, WineEnvironment(), timeout);
}

bool WineSession::WaitForPrograms(std::chrono::milliseconds timeout) {
  // The prefix's server ends once its last program has; the next Wine command starts another.
  return Run({"wineserver", "-w"}, timeout).status == 0;
}

std::filesystem::path WineSession::UnixPath(const std::string& windowsPath) {
  const Finished winepath = Run({"winepath", "-u", windowsPath}, ProbeTimeout);
  if (winepath.status != 0 || winepath.output.empty()) throw std::runtime_error("winepath failed");
  // Keeps the first line without its line break, which would otherwise become part of the path.
  return winepath.output.substr(0, winepath.output.find('\n'));
}

}  // namespace winetest
