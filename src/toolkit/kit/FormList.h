#pragma once

#include <algorithm>
#include <vector>

namespace toolkit {

// The forms a backend has loaded, so events and window-manager calls can find theirs. The
// program ends when none is left.
template <class Form>
class FormList {
 public:
  void Add(Form& form) { forms_.push_back(&form); }
  void Remove(Form& form) { std::erase(forms_, &form); }
  bool Contains(const Form& form) const {
    return std::find(forms_.begin(), forms_.end(), &form) != forms_.end();
  }
  bool Empty() const { return forms_.empty(); }
  // A copy: handlers run while it is walked may unload forms.
  std::vector<Form*> All() const { return forms_; }
  // The forms themselves, for walks that run no handler.
  const std::vector<Form*>& Current() const { return forms_; }

 protected:
  ~FormList() = default;

 private:
  std::vector<Form*> forms_;
};

}  // namespace toolkit
