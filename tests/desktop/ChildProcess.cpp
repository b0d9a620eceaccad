/*
 * Starts a program with fork and exec, polls for its end and stops it with escalating signals. The
 * stored wait status links these steps: once the child is reaped it is set, and later waits and
 * stops return without touching the process id, which the system may have given to another
 * process.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace desktop {

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const Environment& environment,
                           const std::string& outputPath, int inheritedFd) {
  // The pointers borrow from argv's strings, and execvp needs the null pointer as the end mark.
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    // The test process is single-threaded, so the child may use the C library before exec.
    const int output = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (output >= 0) {
      dup2(output, STDOUT_FILENO);
      dup2(output, STDERR_FILENO);
    }
    for (int fd = 3; fd < 1024; ++fd) {
      if (fd != inheritedFd) close(fd);
    }
    for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
    execvp(args[0], args.data());
    // Reached only when execvp fails. _exit skips the exit handlers and stream buffers copied from
    // the test process; 127 is the shell's code for a command not found.
    _exit(127);
  }
}

ChildProcess::~ChildProcess() {
  Stop();
}

std::optional<int> ChildProcess::WaitForExit(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!status_) {
    int status = 0;
    // Polled before the deadline is tested, so even a zero timeout notices a child that has
    // already ended.
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      status_ = status;
      break;
    }
    if (std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return status_;
}

void ChildProcess::Stop() {
  if (status_) return;
  kill(pid_, SIGTERM);
  if (WaitForExit(std::chrono::seconds(3))) return;
  kill(pid_, SIGKILL);
  int status = 0;
  // SIGKILL cannot be caught or ignored, so this wait may block; it also reaps the child, leaving
  // no zombie.
  waitpid(pid_, &status, 0);
  status_ = status;
}

long ChildProcess::ContextSwitches() const {
  std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    // Matching from the start of the line keeps nonvoluntary_ctxt_switches out.
    if (!line.starts_with("voluntary_ctxt_switches:")) continue;
    std::istringstream fields(line);
    std::string name;
    long count = 0;
    return fields >> name >> count ? count : 0;
  }
  return 0;
}

int ExitCode(int status) {
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace desktop
