/*
 * Drives a helper program over a socket pair: one end stays here, the other goes to the helper,
 * which learns its descriptor number from its last argument. Construction succeeds only after the
 * helper's first line is "ready"; each Ask then writes one line and blocks for one line back.
 */
#include "CommandTool.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace wayland {
namespace {

constexpr int AnswerTimeoutMs = 5000;

}  // namespace

CommandTool::CommandTool(std::vector<std::string> command,
                         const desktop::ChildProcess::Environment& environment,
                         const std::string& logPath) {
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) throw std::runtime_error("socketpair failed");
  socket_ = ends[0];
  fcntl(socket_, F_SETFD, FD_CLOEXEC);
  command.push_back(std::to_string(ends[1]));
  tool_ = std::make_unique<desktop::ChildProcess>(command, environment, logPath, ends[1]);
  // With this copy left open, a helper's exit would not read as the end of the socket, and
  // ReadAnswer would wait out its timeout.
  close(ends[1]);
  if (const std::string answer = ReadAnswer(); answer != "ready") {
    // The destructor does not run when the constructor throws.
    close(socket_);
    socket_ = -1;
    throw std::runtime_error(command[0] + " did not get ready: " + answer);
  }
}

CommandTool::~CommandTool() {
  // The end of its input ends the tool; the child's own stop bounds the wait.
  if (socket_ >= 0) close(socket_);
  tool_->WaitForExit(std::chrono::milliseconds(1000));
}

std::string CommandTool::Ask(const std::string& command) {
  const std::string line = command + "\n";
  if (write(socket_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
    throw std::runtime_error("the tool has gone");
  }
  return ReadAnswer();
}

std::string CommandTool::ReadAnswer() {
  std::string answer;
  for (;;) {
    pollfd readable{socket_, POLLIN, 0};
    // The limit starts anew at each byte, so it bounds a silence rather than the whole answer.
    if (poll(&readable, 1, AnswerTimeoutMs) <= 0) return "no answer";
    char c = 0;
    if (read(socket_, &c, 1) != 1) return "no answer";
    if (c == '\n') return answer;
    answer += c;
  }
}

}  // namespace wayland
