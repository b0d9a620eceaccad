/*
 * Turns pointer and key calls into one-line text commands for a helper program that runs behind
 * tool_. The constructor that takes a size builds the helper's command line and hands it to the
 * one that takes a whole command. Moves, buttons and keys then go through Send, which waits for
 * the answer before it returns.
 */
#include "VirtualPointer.h"

#include <stdexcept>
#include <utility>

namespace wayland {

VirtualPointer::VirtualPointer(const desktop::ChildProcess::Environment& environment, int width,
                               int height, const std::string& logPath)
    : VirtualPointer({VIRTUAL_POINTER_BINARY, std::to_string(width), std::to_string(height)},
                     environment, logPath) {}

VirtualPointer::VirtualPointer(std::vector<std::string> command,
                               const desktop::ChildProcess::Environment& environment,
                               const std::string& logPath)
    : tool_(std::move(command), environment, logPath) {}

void VirtualPointer::MoveTo(int x, int y) {
  Send("move " + std::to_string(x) + " " + std::to_string(y));
}

void VirtualPointer::MoveBy(int dx, int dy) {
  Send("step " + std::to_string(dx) + " " + std::to_string(dy));
}

void VirtualPointer::Press() {
  Send("press");
}

void VirtualPointer::Release() {
  Send("release");
}

void VirtualPointer::TypeKey(int code) {
  Send("key " + std::to_string(code));
}

void VirtualPointer::Send(const std::string& command) {
  const std::string answer = tool_.Ask(command);
  // The exception carries both the command and the answer, as in "virtual pointer: key 33: error:
  // this device has no keys".
  if (answer != "ok") throw std::runtime_error("virtual pointer: " + command + ": " + answer);
}

}  // namespace wayland
