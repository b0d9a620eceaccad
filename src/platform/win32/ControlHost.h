#pragma once

#include <functional>
#include <string>

#include "platform/win32/Windows.h"

namespace win32 {

// What a control needs of the form it sits on.
class ControlHost {
 public:
  virtual ~ControlHost() = default;

  // The form's window; null once it is destroyed.
  virtual ::HWND Window() const = 0;
  // Marks part of the client area for repainting.
  virtual void Invalidate(const RECT& area) = 0;
  // Runs an event handler as the event loop does: an error it leaves ends the program.
  virtual void Deliver(const std::string& object, const char* event,
                       const std::function<void()>& handler) = 0;
  // The GUI font at a size in points.
  virtual HFONT FontAtPoints(float points) = 0;
};

}  // namespace win32
