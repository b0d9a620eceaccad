#pragma once

#include <memory>
#include <string>
#include <vector>

#include "CommandTool.h"
#include "desktop/ChildProcess.h"

namespace wayland {

// A compositor's pointer, moved as a mouse or a tablet would move it: the compositor sends the
// enter, leave and motion events to the surfaces it crosses, as for a real device. Each call
// returns once the compositor has taken the motion in.
class VirtualPointer {
 public:
  // The seat's pointer of the wlroots compositor whose socket `environment` names
  // (WAYLAND_DISPLAY, XDG_RUNTIME_DIR); `width` and `height` are the output's size. On KWin it
  // is KWin's fake input, which moves in logical pixels. Raises std::runtime_error when it
  // cannot join.
  VirtualPointer(const desktop::ChildProcess::Environment& environment, int width, int height,
                 const std::string& logPath);
  // A pointer moved by a program that takes the commands of peekstrip_virtual_pointer on the
  // socket whose descriptor is appended to `command`.
  VirtualPointer(std::vector<std::string> command,
                 const desktop::ChildProcess::Environment& environment, const std::string& logPath);

  // To the output pixel (x, y); on KWin, the logical pixel.
  void MoveTo(int x, int y);
  // By (dx, dy) pixels from where it is.
  void MoveBy(int dx, int dy);
  void Press();
  void Release();
  // Presses and releases the key of evdev code `code` (KEY_F, ...) for the window that has the
  // keyboard; on KWin's fake input only.
  void TypeKey(int code);

 private:
  void Send(const std::string& command);

  CommandTool tool_;
};

}  // namespace wayland
