#pragma once

#include <wayland-client.h>

#include <algorithm>
#include <vector>

#include "toolkit/WindowManager.h"

namespace wayland {

class WaylandForm;

// The forms that are loaded, so input and window-manager calls can find theirs. The program ends
// when none is left.
class FormRegistry {
 public:
  void Add(WaylandForm& form) { forms_.push_back(&form); }
  void Remove(WaylandForm& form) { std::erase(forms_, &form); }
  bool Contains(const WaylandForm& form) const {
    return std::find(forms_.begin(), forms_.end(), &form) != forms_.end();
  }
  bool Empty() const { return forms_.empty(); }
  // A copy: handlers run while it is walked may unload forms.
  std::vector<WaylandForm*> All() const { return forms_; }
  // The forms themselves, for walks that run no handler.
  const std::vector<WaylandForm*>& Current() const { return forms_; }
  // The form shown on `surface`, or with handle `hwnd`; null when none is.
  WaylandForm* Find(const wl_surface* surface) const;
  WaylandForm* Find(toolkit::HWND hwnd) const;

 private:
  std::vector<WaylandForm*> forms_;
};

}  // namespace wayland
