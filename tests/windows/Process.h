#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace winetest {

// Where a program's standard output goes: the test's own, back to the test, or nowhere (with
// its standard error too). In a dialogue it comes back too, and its standard input stays open
// for Ask().
enum class OutputTo { Test, Capture, Nowhere, Dialogue };

// A program the test started, in a process group of its own, known by its process id and ended
// by it alone: SIGTERM to its group, a bounded wait, then SIGKILL. Never outlives the test.
class Process {
 public:
  // Runs argv[0] (looked up in PATH) with exactly `environment` ("NAME=value"). Captured
  // output comes back through Output(). `input` is written to its standard input, which is then
  // closed. `inheritedFd` stays open in the program.
  Process(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
          OutputTo output = OutputTo::Test, const std::string& input = "", int inheritedFd = -1);
  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  pid_t Pid() const { return pid_; }
  // The exit status once the program has ended (-1 when a signal ended it), waiting up to
  // `timeout`; nothing while it still runs.
  std::optional<int> Exit(std::chrono::milliseconds timeout);
  // Everything it wrote to its standard output until it ended or `timeout` passed, carriage
  // returns dropped (Windows programs end lines with CRLF).
  std::string Output(std::chrono::milliseconds timeout);
  // In a dialogue: sends `request` as a line and gives the answer, the lines up to the next
  // empty one (carriage returns dropped), or nothing if it has not come whole within `timeout`.
  std::optional<std::string> Ask(const std::string& request, std::chrono::milliseconds timeout);
  void Stop();

 private:
  // Adds what the program writes next to `into`, waiting until `deadline`; false once its
  // output has ended or the deadline has passed.
  bool ReadMore(std::string& into, std::chrono::steady_clock::time_point deadline);

  pid_t pid_ = -1;
  int inputFd_ = -1;
  int outputFd_ = -1;
  // What came after the last answer.
  std::string unanswered_;
  std::optional<int> status_;
};

// Runs a program to its end, for at most `timeout`, and gives its exit status (nothing when it
// had to be stopped) and standard output.
struct Finished {
  std::optional<int> status;
  std::string output;
};
Finished RunToEnd(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                  std::chrono::milliseconds timeout, const std::string& input = "");

}  // namespace winetest
