#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "Polling.h"

namespace desktop {

// Why the accessibility tests cannot run here: what is missing of D-Bus, at-spi2-core and
// pyatspi (scripts/setup test installs them); nothing when all is there.
std::optional<std::string> AccessibilityMissing();

// A D-Bus session bus of the test's own, optionally with at-spi2-core's bus launcher on it, which
// starts the accessibility bus with the registry on it and tells the session whether assistive
// technology is in use (org.a11y.Status). What a program started on the desktop needs to find
// them is Environment(); the screen reader's side is the pyatspi client of atspi_client.py.
// Everything it starts it stops by process id; the accessibility bus and its registry end with
// their launcher.
class AccessibilityBus {
 public:
  // No launcher, or one that starts saying assistive technology is off or on.
  enum class Launcher { Absent, Off, On };

  // Raises std::runtime_error when the bus or the launcher does not come up.
  explicit AccessibilityBus(Launcher launcher);
  ~AccessibilityBus();
  AccessibilityBus(const AccessibilityBus&) = delete;
  AccessibilityBus& operator=(const AccessibilityBus&) = delete;

  // The session bus, for the programs of the test's desktop.
  ChildProcess::Environment Environment() const;
  // Starts the launcher (not Absent) with its bus in `runtime` under the test's directory (its
  // XDG_RUNTIME_DIR: another one moves the bus to another address), and the registry on that
  // bus; raises std::runtime_error when they do not come up. One runs at a time.
  void StartLauncher(Launcher launcher, const std::string& runtime = "run");
  // Ends the launcher, and with it the accessibility bus and its registry.
  void StopLauncher();
  // The accessibility bus's address, as the session bus names it.
  std::string AccessibilityAddress();

  // The daemons' process ids: the session bus's, and the accessibility bus's (the launcher's).
  pid_t SessionDaemon() const { return bus_->Pid(); }
  pid_t AccessibilityDaemon() const;
  // Stops a daemon as a hung one is (SIGSTOP), and lets it run again; what is still stopped
  // runs again before it is ended.
  void Freeze(pid_t daemon);
  void Thaw(pid_t daemon);
  // Sets org.a11y.Status's IsEnabled, as a desktop's accessibility settings do.
  void SetEnabled(bool enabled);

  struct Answer {
    int status;  // the client's exit code, -1 when it had to be stopped
    std::vector<std::string> lines;
  };
  // Runs atspi_client.py with `arguments` to its end, within `timeout`.
  Answer Client(const std::vector<std::string>& arguments, Seconds timeout);
  // Starts atspi_client.py with `arguments`; its output lines are read by Lines().
  std::unique_ptr<ChildProcess> StartClient(const std::vector<std::string>& arguments);
  std::vector<std::string> Lines(const std::string& program) const;

 private:
  int Run(const std::vector<std::string>& argv, Seconds timeout);

  std::filesystem::path directory_;
  std::unique_ptr<ChildProcess> bus_;
  std::unique_ptr<ChildProcess> launcher_;
  std::string address_;
  std::vector<pid_t> frozen_;
};

// A line's fields, split at tabs.
std::vector<std::string> Fields(const std::string& line);

}  // namespace desktop
