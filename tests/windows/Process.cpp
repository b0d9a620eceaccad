/*
 * Starts a program with fork and exec, its standard streams joined to pipes or /dev/null, and
 * follows it by process id until it is reaped. The constructor keeps only the pipe ends the test
 * still needs; Output() and Ask() both draw on the same output pipe through ReadMore(). Exit() is
 * the one place that reaps, and Stop(), run by the destructor too, builds on it. RunToEnd() puts
 * these together under one deadline.
 */
#include "Process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>
#include <thread>

namespace winetest {
namespace {

using Clock = std::chrono::steady_clock;

// The pointers borrow the strings' own storage, so `strings` must outlive the result unchanged.
// The closing null is how exec finds the end of the list.
std::vector<char*> Pointers(const std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (const std::string& s : strings) pointers.push_back(const_cast<char*>(s.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

Process::Process(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                 OutputTo output, const std::string& input, int inheritedFd) {
  const bool dialogue = output == OutputTo::Dialogue;
  const bool captureOutput = output == OutputTo::Capture || dialogue;
  int in[2];
  int out[2] = {-1, -1};
  // Close-on-exec leaves the program only the copies made by dup2. If it inherited the write end
  // of its own input, it would never see that input end.
  if (pipe2(in, O_CLOEXEC) != 0 || (captureOutput && pipe2(out, O_CLOEXEC) != 0)) {
    throw std::runtime_error("pipe failed");
  }
  // Built before the fork, so that the child need not allocate memory between fork and exec.
  std::vector<char*> args = Pointers(argv);
  std::vector<char*> env = Pointers(environment);
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    setpgid(0, 0);
    // Should the test itself die (a crash, or ctest's timeout), the program goes with it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    dup2(in[0], STDIN_FILENO);
    if (captureOutput) dup2(out[1], STDOUT_FILENO);
    if (output == OutputTo::Nowhere) {
      const int nowhere = open("/dev/null", O_WRONLY);
      dup2(nowhere, STDOUT_FILENO);
      dup2(nowhere, STDERR_FILENO);
    }
    if (inheritedFd >= 0) fcntl(inheritedFd, F_SETFD, 0);
    execvpe(args[0], args.data(), env.data());
    // Reached only when exec failed; _exit skips the exit handlers and stream buffers copied from
    // the test.
    _exit(127);
  }
  // Set on both sides of the fork: whichever runs first, the group exists before Stop() can signal
  // it.
  setpgid(pid_, pid_);
  close(in[0]);
  // The programs read little: a pipe's buffer takes it all before they start reading.
  for (std::size_t sent = 0; sent < input.size();) {
    const ssize_t wrote = write(in[1], input.data() + sent, input.size() - sent);
    if (wrote <= 0) break;
    sent += static_cast<std::size_t>(wrote);
  }
  if (dialogue) {
    inputFd_ = in[1];
  } else {
    close(in[1]);
  }
  if (captureOutput) {
    // While the test held this write end, reading would never reach the end of the output.
    close(out[1]);
    outputFd_ = out[0];
  }
}

Process::~Process() {
  Stop();
  if (inputFd_ >= 0) close(inputFd_);
  if (outputFd_ >= 0) close(outputFd_);
}

// The status is kept because a process can be reaped only once. A zero timeout still checks once.
std::optional<int> Process::Exit(std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (!status_) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      break;
    }
    if (Clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return status_;
}

std::string Process::Output(std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  std::string output;
  while (ReadMore(output, deadline)) {
  }
  std::erase(output, '\r');
  return output;
}

bool Process::ReadMore(std::string& into, Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  pollfd ready{outputFd_, POLLIN, 0};
  if (outputFd_ < 0 || left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
    return false;
  }
  char buffer[4096];
  const ssize_t got = read(outputFd_, buffer, sizeof buffer);
  if (got <= 0) return false;
  into.append(buffer, static_cast<std::size_t>(got));
  return true;
}

std::optional<std::string> Process::Ask(const std::string& request,
                                        std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  const std::string line = request + "\n";
  if (inputFd_ < 0 ||
      write(inputFd_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
    return std::nullopt;
  }
  while (true) {
    std::erase(unanswered_, '\r');
    // The answer ends at the first empty line, which may be its first.
    const std::size_t blank = unanswered_.starts_with('\n') ? 0 : unanswered_.find("\n\n");
    if (blank != std::string::npos) {
      // "a\nb\n\nrest" has its blank at 3, so end is 4: the answer is "a\nb\n", and five
      // characters go, leaving "rest".
      const std::size_t end = blank == 0 ? 0 : blank + 1;
      std::string answer = unanswered_.substr(0, end);
      unanswered_.erase(0, end + 1);
      return answer;
    }
    if (!ReadMore(unanswered_, deadline)) return std::nullopt;
  }
}

void Process::Stop() {
  // A reaped process id may be reused, so nothing is signalled once the status is known.
  if (pid_ <= 0 || Exit(std::chrono::milliseconds(0))) return;
  kill(-pid_, SIGTERM);
  if (Exit(std::chrono::seconds(3))) return;
  kill(-pid_, SIGKILL);
  Exit(std::chrono::seconds(3));
}

Finished RunToEnd(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                  std::chrono::milliseconds timeout, const std::string& input) {
  const auto deadline = Clock::now() + timeout;
  Process process(argv, environment, OutputTo::Capture, input);
  Finished finished;
  // Reading comes before waiting: a program that fills the pipe would block and never exit.
  finished.output = process.Output(timeout);
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  // Output() may have used up the time; the status is then still checked once.
  finished.status = process.Exit(std::max(left, std::chrono::milliseconds(0)));
  return finished;
}

}  // namespace winetest
