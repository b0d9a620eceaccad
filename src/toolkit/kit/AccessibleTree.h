#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "toolkit/kit/PixelGeometry.h"

namespace toolkit {

class DrawnControl;
class DrawnForm;

enum class AccessibleRole { Label, PushButton };

// One control as assistive technology sees it.
struct AccessibleItem {
  const DrawnControl* control = nullptr;
  AccessibleRole role = AccessibleRole::Label;
  // What the control shows: its name and, for a label, its text.
  std::string_view text;
  // Its box in window pixels relative to the screen's top-left, moving with the window: a hidden
  // strip's boxes stand above the top edge.
  PixelRect extents;
  // The item whose text captions this one ("X:" before a coordinate), or none.
  std::optional<std::size_t> labelledBy;
  // Only a button takes the keyboard focus, and only while a user can operate it.
  bool focusable = false;
};

// What a driver serving assistive technology is told as the form changes. Nothing is told
// while no driver listens, so a desktop without such technology pays for nothing.
class AccessibleListener {
 public:
  // Item `index`'s text changed from `before` to what it now shows.
  virtual void TextChanged(std::size_t index, std::string_view before) = 0;

 protected:
  ~AccessibleListener() = default;
};

// The form's window and its visible controls, in the layout's tab order, read from the form's
// own control list whenever asked: no copy of it is kept that could fall behind.
class AccessibleTree {
 public:
  explicit AccessibleTree(const DrawnForm& form) : form_(form) {}

  // The window's name: the form's title.
  std::string_view Name() const;
  // The window's box on the screen, in window pixels.
  PixelRect Extents() const;
  std::vector<AccessibleItem> Items() const;

  // A driver that serves assistive technology listens while a client is attached; null stops.
  void Listen(AccessibleListener* listener) { listener_ = listener; }
  bool Listened() const { return listener_ != nullptr; }
  // A control's caption changed from `before`; told to the listener if it concerns an item.
  void CaptionChanged(const DrawnControl& control, std::string_view before) const;

 private:
  const DrawnForm& form_;
  AccessibleListener* listener_ = nullptr;
};

}  // namespace toolkit
