#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/kit/PixelGeometry.h"

namespace toolkit {

class DrawnControl;
class DrawnForm;

enum class AccessibleRole { Label, PushButton };

// One control as assistive technology sees it. What it is (which control, its role, its
// caption's place) is kept while the tree's items stay; what it shows is read from the control
// whenever asked.
struct AccessibleItem {
  const DrawnControl* control = nullptr;
  // The control's place in the form's layout, which names it for as long as the form lives: a
  // driver binds the control's object and its identity to it, never to a place among the items.
  std::size_t id = 0;
  AccessibleRole role = AccessibleRole::Label;
  // The control's caption, which Text reads.
  const std::string* caption = nullptr;
  // The id of the item whose text captions this one ("X:" before a coordinate), or none.
  std::optional<std::size_t> labelledBy;

  // What the control shows: a button's name and a label's text, a view into its caption.
  std::string_view Text() const { return *caption; }
  // Only a button takes the keyboard focus, and only while a user can operate it.
  bool Focusable() const;
};

// What a driver serving assistive technology is told as the form changes. Nothing is told
// while no driver listens, so a desktop without such technology pays for nothing.
class AccessibleListener {
 public:
  // `item`'s text changed from `before` to what it now shows.
  virtual void TextChanged(const AccessibleItem& item, std::string_view before) = 0;
  // `item` came among the items at `index` (`added`), or left them from there.
  virtual void ItemsChanged(std::size_t index, const AccessibleItem& item, bool added) = 0;

 protected:
  ~AccessibleListener() = default;
};

// The form's window and its visible controls, in the layout's tab order. Which controls, in
// which order, is gathered from the form's own control list when the controls are made and
// again when one is shown or hidden; texts and boxes are read from the controls when asked, so
// nothing kept can fall behind.
class AccessibleTree {
 public:
  explicit AccessibleTree(const DrawnForm& form) : form_(form) {}

  // The window's name: the form's title.
  std::string_view Name() const;
  // The window's box on the screen, in window pixels.
  PixelRect Extents() const;
  const std::vector<AccessibleItem>& Items() const { return items_; }
  // The place among the items of the control with layout place `id`; none while it is hidden.
  std::optional<std::size_t> IndexOf(std::size_t id) const;
  const AccessibleItem* Find(std::size_t id) const;
  // An item's box in window pixels relative to the screen's top-left, moving with the window: a
  // hidden strip's boxes stand above the top edge.
  PixelRect ExtentsOf(const AccessibleItem& item) const;

  // A driver that serves assistive technology listens while a client is attached; null stops.
  void Listen(AccessibleListener* listener) { listener_ = listener; }
  bool Listened() const { return listener_ != nullptr; }

  // Gathers the visible controls anew; the form calls it once its controls are made.
  void Gather();
  // A control's caption changed from `before`; told to the listener if it concerns an item.
  void CaptionChanged(const DrawnControl& control, std::string_view before) const;
  // A control was shown or hidden: the items are gathered again, and the listener told of the
  // item that came or went.
  void VisibilityChanged(const DrawnControl& control);

 private:
  const DrawnForm& form_;
  std::vector<AccessibleItem> items_;
  AccessibleListener* listener_ = nullptr;
};

}  // namespace toolkit
