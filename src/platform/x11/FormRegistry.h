#pragma once

#include <X11/Xlib.h>

#include <algorithm>
#include <vector>

namespace x11 {

class X11Form;

// The forms that have a window, so events and window-manager calls can find theirs. The program
// ends when none is left.
class FormRegistry {
 public:
  void Add(X11Form& form) { forms_.push_back(&form); }
  void Remove(X11Form& form) { std::erase(forms_, &form); }
  bool Contains(const X11Form& form) const {
    return std::find(forms_.begin(), forms_.end(), &form) != forms_.end();
  }
  bool Empty() const { return forms_.empty(); }
  // A copy: handlers run while it is walked may unload forms.
  std::vector<X11Form*> All() const { return forms_; }
  // The forms themselves, for walks that run no handler.
  const std::vector<X11Form*>& Current() const { return forms_; }
  // The form whose window this is, or null.
  X11Form* Find(Window window) const;

 private:
  std::vector<X11Form*> forms_;
};

}  // namespace x11
