#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace desktop {

// A program the test started, known by its process id and ended by it alone: SIGTERM, a bounded
// wait, then SIGKILL. Never outlives the test.
class ChildProcess {
 public:
  using Environment = std::vector<std::pair<std::string, std::string>>;

  // Runs argv[0] (looked up in PATH) with the test's environment plus `environment`; standard
  // output and error go to the file `outputPath`. `inheritedFd` stays open in the child.
  ChildProcess(const std::vector<std::string>& argv, const Environment& environment,
               const std::string& outputPath, int inheritedFd = -1);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t Pid() const { return pid_; }
  // Its voluntary context switches so far: how often it went to sleep, and so woke up. Being
  // preempted by other busy processes is not counted: that measures the machine's load.
  long ContextSwitches() const;
  // The wait status once the process has ended, waiting up to `timeout` for it.
  std::optional<int> WaitForExit(std::chrono::milliseconds timeout);
  void Stop();

 private:
  pid_t pid_;
  std::optional<int> status_;
};

// The exit code of a wait status, or -1 when the process did not exit normally.
int ExitCode(int status);

}  // namespace desktop
