#include "toolkit/kit/AccessibleTree.h"

#include <algorithm>

#include "toolkit/kit/DrawnForm.h"

namespace toolkit {

bool AccessibleItem::Focusable() const {
  return role == AccessibleRole::PushButton && static_cast<const DrawnButton*>(control)->Enabled();
}

std::string_view AccessibleTree::Name() const {
  return form_.Layout().title;
}

PixelRect AccessibleTree::Extents() const {
  return {form_.LeftPx(), form_.TopPx(), form_.WidthPx(), form_.HeightPx()};
}

std::optional<std::size_t> AccessibleTree::IndexOf(std::size_t id) const {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].id == id) return i;
  }
  return std::nullopt;
}

const AccessibleItem* AccessibleTree::Find(std::size_t id) const {
  const std::optional<std::size_t> index = IndexOf(id);
  return index ? &items_[*index] : nullptr;
}

PixelRect AccessibleTree::ExtentsOf(const AccessibleItem& item) const {
  const PixelRect area = item.control->Area();
  return {form_.LeftPx() + area.x, form_.TopPx() + area.y, area.width, area.height};
}

void AccessibleTree::Gather() {
  const std::vector<ControlLayout>& layout = form_.Layout().controls;
  const auto& controls = form_.ControlList().All();
  items_.clear();
  for (std::size_t i = 0; i < controls.size(); ++i) {
    AccessibleItem item;
    item.control = controls[i].get();
    item.id = i;
    if (const auto* button = dynamic_cast<const DrawnButton*>(item.control)) {
      if (!button->Visible()) continue;
      item.role = AccessibleRole::PushButton;
      item.caption = &button->Caption();
    } else if (const auto* label = dynamic_cast<const DrawnLabel*>(item.control)) {
      item.caption = &label->Caption();
    }
    if (layout[i].tabIndex >= 0 && item.caption != nullptr) items_.push_back(item);
  }
  std::stable_sort(items_.begin(), items_.end(), [&layout](const auto& a, const auto& b) {
    return layout[a.id].tabIndex < layout[b.id].tabIndex;
  });
  // A caption is found among the items by its name in the layout.
  for (AccessibleItem& item : items_) {
    const std::string& caption = layout[item.id].labelledBy;
    for (const AccessibleItem& other : items_) {
      if (!caption.empty() && other.control->Name() == caption) item.labelledBy = other.id;
    }
  }
}

void AccessibleTree::CaptionChanged(const DrawnControl& control, std::string_view before) const {
  if (listener_ == nullptr) return;
  for (const AccessibleItem& item : items_) {
    if (item.control == &control) listener_->TextChanged(item, before);
  }
}

void AccessibleTree::VisibilityChanged(const DrawnControl& control) {
  const std::vector<AccessibleItem> before = items_;
  Gather();
  if (listener_ == nullptr) return;
  const auto place = [&control](const std::vector<AccessibleItem>& items) {
    return std::find_if(items.begin(), items.end(), [&control](const AccessibleItem& item) {
      return item.control == &control;
    });
  };
  if (const auto gone = place(before); gone != before.end()) {
    listener_->ItemsChanged(static_cast<std::size_t>(gone - before.begin()), *gone, false);
  }
  if (const auto came = place(items_); came != items_.end()) {
    listener_->ItemsChanged(static_cast<std::size_t>(came - items_.begin()), *came, true);
  }
}

}  // namespace toolkit
