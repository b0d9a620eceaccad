#pragma once

#include <optional>

#include "platform/x11/FormRegistry.h"
#include "platform/x11/PointerTrust.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11Screen.h"
#include "toolkit/WindowManager.h"

namespace x11 {

// The cursor and the stacking of the program's own windows, relative to the primary monitor.
class X11WindowManager : public toolkit::WindowManager {
 public:
  X11WindowManager(const X11Connection& connection, const X11Screen& screen,
                   const FormRegistry& forms, PointerTrust& pointerTrust)
      : connection_(connection), screen_(screen), forms_(forms), pointerTrust_(pointerTrust) {}

  // Fails while the pointer is on another X screen, where it has no place on this one, and
  // where the server cannot vouch for the point it reports (see PointerTrust).
  toolkit::BOOL GetCursorPos(toolkit::POINT* point) override;
  // `hwnd` must be one of the program's forms. An override-redirect window needs no window
  // manager to be raised, and the focus is never given to it whatever the flags say.
  toolkit::BOOL SetWindowPos(toolkit::HWND hwnd, toolkit::HWND insertAfter, std::int32_t x,
                             std::int32_t y, std::int32_t cx, std::int32_t cy,
                             std::uint32_t flags) override;

  // Where the latest GetCursorPos found the pointer; empty when it failed.
  const std::optional<toolkit::POINT>& LastCursor() const { return lastCursor_; }
  // When the point the latest read found stops being believed, if it will.
  std::optional<toolkit::Deadline> CursorDoubtedFrom() const { return pointerTrust_.DoubtedFrom(); }

 private:
  const X11Connection& connection_;
  const X11Screen& screen_;
  const FormRegistry& forms_;
  std::optional<toolkit::POINT> lastCursor_;
  PointerTrust& pointerTrust_;
};

}  // namespace x11
