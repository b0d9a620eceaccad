#include "toolkit/kit/AccessibleTree.h"

#include <algorithm>

#include "toolkit/kit/DrawnForm.h"

namespace toolkit {

std::string_view AccessibleTree::Name() const {
  return form_.Layout().title;
}

PixelRect AccessibleTree::Extents() const {
  return {form_.LeftPx(), form_.TopPx(), form_.WidthPx(), form_.HeightPx()};
}

std::vector<AccessibleItem> AccessibleTree::Items() const {
  const std::vector<ControlLayout>& layout = form_.Layout().controls;
  const auto& controls = form_.ControlList().All();
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < layout.size(); ++i) {
    const auto* button = dynamic_cast<const DrawnButton*>(controls[i].get());
    if (layout[i].tabIndex >= 0 && (button == nullptr || button->Visible())) order.push_back(i);
  }
  std::stable_sort(order.begin(), order.end(), [&layout](std::size_t a, std::size_t b) {
    return layout[a].tabIndex < layout[b].tabIndex;
  });

  std::vector<AccessibleItem> items;
  items.reserve(order.size());
  for (const std::size_t i : order) {
    const DrawnControl& control = *controls[i];
    const PixelRect area = control.Area();
    AccessibleItem item;
    item.control = &control;
    item.extents = {form_.LeftPx() + area.x, form_.TopPx() + area.y, area.width, area.height};
    if (const auto* button = dynamic_cast<const DrawnButton*>(&control)) {
      item.role = AccessibleRole::PushButton;
      item.text = button->Caption();
      item.focusable = button->Enabled();
    } else if (const auto* label = dynamic_cast<const DrawnLabel*>(&control)) {
      item.text = label->Caption();
    }
    items.push_back(item);
  }
  // A caption is found among the items by its name in the layout.
  for (std::size_t n = 0; n < items.size(); ++n) {
    const std::string& caption = layout[order[n]].labelledBy;
    if (caption.empty()) continue;
    for (std::size_t m = 0; m < items.size(); ++m) {
      if (items[m].control->Name() == caption) items[n].labelledBy = m;
    }
  }
  return items;
}

void AccessibleTree::CaptionChanged(const DrawnControl& control, std::string_view before) const {
  if (listener_ == nullptr) return;
  const std::vector<AccessibleItem> items = Items();
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].control == &control) listener_->TextChanged(i, before);
  }
}

}  // namespace toolkit
