#pragma once

#include <atk/atk.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/Driver.h"

namespace atspi {

// The form's accessible tree as ATK objects, for the bridge that serves it over AT-SPI: an
// application, named after the program, whose child is the window offered, with its tree's
// controls. Every answer is read from the tree when asked; an object keeps only its window and
// its control's place in the layout, so a client's references stay the same, and each one its
// control's, while the form lives.
// No ATK object is made before the bridge first asks for the root.
class AtkObjects {
 public:
  explicit AtkObjects(std::string applicationName);
  ~AtkObjects();
  AtkObjects(const AtkObjects&) = delete;
  AtkObjects& operator=(const AtkObjects&) = delete;

  // The application: what ATK's root is.
  AtkObject* Root();

  // The window's tree, from now on (null: no longer; its objects answer as defunct from then
  // on).
  void Offer(toolkit::AccessibleTree* tree);
  // Whether the window is mapped, hidden strip or not: its objects are showing while it is.
  void Showing(bool showing) { showing_ = showing; }
  bool Showing() const { return showing_; }
  // While the bridge is up the trees tell their text changes and the controls shown or hidden,
  // which become ATK's signals; the bridge passes on only those some client listens for.
  void Listen(bool on);

  // The controls (by their place in the layout) whose action was taken since the last call,
  // oldest first, to be told the toolkit once the platform has had its answer.
  std::vector<std::size_t> TakeInvocations();

  // What the objects' ATK functions reach them through.
  struct Served;
  void Invoked(std::size_t id) { invocations_.push_back(id); }

 private:
  std::string applicationName_;
  AtkObject* root_ = nullptr;
  std::unique_ptr<Served> window_;  // while a tree is offered
  std::vector<std::size_t> invocations_;
  bool showing_ = false;
  bool listening_ = false;
};

}  // namespace atspi
