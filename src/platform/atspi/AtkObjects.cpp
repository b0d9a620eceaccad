#include "platform/atspi/AtkObjects.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string_view>
#include <utility>

namespace atspi {

// One offered window: its tree, the ATK objects of the window and of its controls, each made
// when a client first reaches it and bound to its control's place in the layout, and the names
// last read, which ATK hands out as pointers that must outlive the call.
struct AtkObjects::Served final : toolkit::AccessibleListener {
  Served(AtkObjects& owner, toolkit::AccessibleTree* tree);
  ~Served();
  Served(const Served&) = delete;
  Served& operator=(const Served&) = delete;

  AtkObject* Window();
  // The object of `item`'s control, of the kind its role gives.
  AtkObject* Item(const toolkit::AccessibleItem& item);
  void TextChanged(const toolkit::AccessibleItem& item, std::string_view before) override;
  void ItemsChanged(std::size_t index, const toolkit::AccessibleItem& item, bool added) override;

  struct Bound {
    AtkObject* object;
    std::string name;
  };

  AtkObjects& owner;
  toolkit::AccessibleTree* tree;
  AtkObject* object = nullptr;
  std::map<std::size_t, Bound> items;  // by the control's place in the layout
  std::string windowName;
};

namespace {

// The application: the root of the objects.
struct PeekstripApplication {
  AtkObject parent;
  const std::string* name;
  const std::unique_ptr<AtkObjects::Served>* window;
};
// A window (id < 0) or one of its controls; `window` is null once the window's tree is gone.
struct Node {
  AtkObject parent;
  AtkObjects::Served* window;
  int id;
};
// The instances and classes by the names GLib's type macros give them: the window's node, a
// label's and a button's are nodes, and no type adds to ATK's class.
using PeekstripWindow = Node;
using PeekstripLabel = Node;
using PeekstripButton = Node;
struct ObjectClass {
  AtkObjectClass parent;
};
using PeekstripApplicationClass = ObjectClass;
using PeekstripWindowClass = ObjectClass;
using PeekstripLabelClass = ObjectClass;
using PeekstripButtonClass = ObjectClass;

Node* NodeOf(gpointer object) {
  return reinterpret_cast<Node*>(object);
}
PeekstripApplication* ApplicationOf(gpointer object) {
  return reinterpret_cast<PeekstripApplication*>(object);
}

// The node's control as the tree has it now: none for the window, once the window is gone, or
// while the control is hidden.
const toolkit::AccessibleItem* ItemOf(const Node* node) {
  if (node->window == nullptr || node->id < 0) return nullptr;
  return node->window->tree->Find(static_cast<std::size_t>(node->id));
}

// ATK counts text in characters; the tree holds UTF-8.
glong CharacterCount(std::string_view text) {
  return g_utf8_strlen(text.data(), static_cast<gssize>(text.size()));
}

// A view into the control's caption, a std::string, so it ends in a NUL as GLib's calls need.
std::string_view TextOf(const Node* node) {
  const toolkit::AccessibleItem* item = ItemOf(node);
  return item != nullptr ? item->Text() : std::string_view();
}

// The application.

const gchar* ApplicationName(AtkObject* object) {
  return ApplicationOf(object)->name->c_str();
}
gint ApplicationChildCount(AtkObject* object) {
  return *ApplicationOf(object)->window != nullptr ? 1 : 0;
}
AtkObject* ApplicationChild(AtkObject* object, gint index) {
  const std::unique_ptr<AtkObjects::Served>& window = *ApplicationOf(object)->window;
  if (index != 0 || window == nullptr) return nullptr;
  return ATK_OBJECT(g_object_ref(window->Window()));
}

// The window and its controls.

const gchar* NodeName(AtkObject* object) {
  const Node* node = NodeOf(object);
  if (node->window == nullptr) return "";
  if (node->id < 0) {
    node->window->windowName = std::string(node->window->tree->Name());
    return node->window->windowName.c_str();
  }
  std::string& name = node->window->items.at(static_cast<std::size_t>(node->id)).name;
  name = std::string(TextOf(node));
  return name.c_str();
}

AtkObject* NodeParent(AtkObject* object) {
  const Node* node = NodeOf(object);
  if (node->window == nullptr) return nullptr;
  return node->id < 0 ? node->window->owner.Root() : node->window->Window();
}

gint NodeChildCount(AtkObject* object) {
  const Node* node = NodeOf(object);
  if (node->window == nullptr || node->id >= 0) return 0;
  return static_cast<gint>(node->window->tree->Items().size());
}

AtkObject* NodeChild(AtkObject* object, gint index) {
  const Node* node = NodeOf(object);
  if (index < 0 || index >= NodeChildCount(object)) return nullptr;
  const toolkit::AccessibleItem& item =
      node->window->tree->Items()[static_cast<std::size_t>(index)];
  return ATK_OBJECT(g_object_ref(node->window->Item(item)));
}

gint NodeIndexInParent(AtkObject* object) {
  const Node* node = NodeOf(object);
  if (node->window == nullptr) return -1;
  // The window is the application's one child.
  if (node->id < 0) return 0;
  const std::optional<std::size_t> index =
      node->window->tree->IndexOf(static_cast<std::size_t>(node->id));
  return index ? static_cast<gint>(*index) : -1;
}

AtkStateSet* NodeStates(AtkObject* object) {
  const Node* node = NodeOf(object);
  AtkStateSet* states = atk_state_set_new();
  const toolkit::AccessibleItem* item = ItemOf(node);
  // A hidden control's object, which a client may hold, is gone until the control shows again.
  if (node->window == nullptr || (node->id >= 0 && item == nullptr)) {
    atk_state_set_add_state(states, ATK_STATE_DEFUNCT);
    return states;
  }
  atk_state_set_add_state(states, ATK_STATE_ENABLED);
  atk_state_set_add_state(states, ATK_STATE_SENSITIVE);
  // Showing as AT-SPI means it: mapped, the hidden strip's sliver and the boxes above the
  // screen's edge among it; the extents tell how much is on screen.
  if (node->window->owner.Showing()) {
    atk_state_set_add_state(states, ATK_STATE_VISIBLE);
    atk_state_set_add_state(states, ATK_STATE_SHOWING);
  }
  if (item != nullptr && item->Focusable()) atk_state_set_add_state(states, ATK_STATE_FOCUSABLE);
  return states;
}

void AddRelation(AtkRelationSet* set, AtkRelationType type, std::vector<AtkObject*> targets) {
  if (targets.empty()) return;
  AtkRelation* relation = atk_relation_new(targets.data(), static_cast<gint>(targets.size()), type);
  atk_relation_set_add(set, relation);
  g_object_unref(relation);
}

// A coordinate is labelled by its caption, and the caption is the label for it.
AtkRelationSet* NodeRelations(AtkObject* object) {
  const Node* node = NodeOf(object);
  AtkRelationSet* set = atk_relation_set_new();
  const toolkit::AccessibleItem* self = ItemOf(node);
  if (self == nullptr) return set;
  const toolkit::AccessibleTree& tree = *node->window->tree;
  std::vector<AtkObject*> labelledBy;
  if (self->labelledBy) labelledBy.push_back(node->window->Item(*tree.Find(*self->labelledBy)));
  std::vector<AtkObject*> labelFor;
  for (const toolkit::AccessibleItem& item : tree.Items()) {
    if (item.labelledBy == self->id) labelFor.push_back(node->window->Item(item));
  }
  AddRelation(set, ATK_RELATION_LABELLED_BY, std::move(labelledBy));
  AddRelation(set, ATK_RELATION_LABEL_FOR, std::move(labelFor));
  return set;
}

// Component: the boxes as the tree gives them, relative to the screen (X11) or the strip's
// output (Wayland), or to the window.
void NodeExtents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height,
                 AtkCoordType coordinates) {
  const Node* node = NodeOf(component);
  *x = *y = *width = *height = 0;
  if (node->window == nullptr) return;
  const toolkit::AccessibleTree& tree = *node->window->tree;
  const toolkit::PixelRect window = tree.Extents();
  toolkit::PixelRect box = window;
  if (node->id >= 0) {
    const toolkit::AccessibleItem* item = ItemOf(node);
    if (item == nullptr) return;
    box = tree.ExtentsOf(*item);
  }
  // An item's parent is the window; the window's is the application, which has no place.
  const bool fromWindow =
      coordinates == ATK_XY_WINDOW || (coordinates == ATK_XY_PARENT && node->id >= 0);
  *x = fromWindow ? box.x - window.x : box.x;
  *y = fromWindow ? box.y - window.y : box.y;
  *width = box.width;
  *height = box.height;
}

void ComponentInit(AtkComponentIface* component) {
  component->get_extents = NodeExtents;
}

// Text: a label's one line.

gchar* LabelText(AtkText* text, gint start, gint end) {
  const std::string_view shown = TextOf(NodeOf(text));
  const glong count = CharacterCount(shown);
  const glong from = std::clamp<glong>(start, 0, count);
  const glong to = end < 0 ? count : std::clamp<glong>(end, from, count);
  return g_utf8_substring(shown.data(), from, to);
}

gint LabelCharacterCount(AtkText* text) {
  return static_cast<gint>(CharacterCount(TextOf(NodeOf(text))));
}

gunichar LabelCharacter(AtkText* text, gint offset) {
  const std::string_view shown = TextOf(NodeOf(text));
  if (offset < 0 || offset >= CharacterCount(shown)) return 0;
  return g_utf8_get_char(g_utf8_offset_to_pointer(shown.data(), offset));
}

// The character at `offset`, the run of non-blanks around it as its word, and the whole text as
// its line, sentence and paragraph.
gchar* LabelStringAt(AtkText* text, gint offset, AtkTextGranularity granularity, gint* start,
                     gint* end) {
  const std::string_view shown = TextOf(NodeOf(text));
  const gint count = static_cast<gint>(CharacterCount(shown));
  *start = *end = 0;
  if (offset < 0 || offset > count) return g_strdup("");
  gint from = 0;
  gint to = count;
  if (granularity == ATK_TEXT_GRANULARITY_CHAR) {
    from = std::min(offset, count);
    to = std::min(offset + 1, count);
  } else if (granularity == ATK_TEXT_GRANULARITY_WORD) {
    const auto blank = [&](gint at) {
      return g_unichar_isspace(g_utf8_get_char(g_utf8_offset_to_pointer(shown.data(), at)));
    };
    from = std::min(offset, count);
    while (from > 0 && !blank(from - 1)) --from;
    to = from;
    while (to < count && !blank(to)) ++to;
  }
  *start = from;
  *end = to;
  return g_utf8_substring(shown.data(), from, to);
}

void TextInit(AtkTextIface* text) {
  text->get_text = LabelText;
  text->get_character_count = LabelCharacterCount;
  text->get_character_at_offset = LabelCharacter;
  text->get_string_at_offset = LabelStringAt;
}

// Action: the button's one, "click".

constexpr const char* kClick = "click";

gint ButtonActionCount(AtkAction*) {
  return 1;
}
const gchar* ButtonActionName(AtkAction*, gint action) {
  return action == 0 ? kClick : nullptr;
}
gboolean ButtonDoAction(AtkAction* action, gint index) {
  const Node* node = NodeOf(action);
  if (index != 0 || ItemOf(node) == nullptr) return FALSE;
  node->window->owner.Invoked(static_cast<std::size_t>(node->id));
  return TRUE;
}

void ActionInit(AtkActionIface* action) {
  action->get_n_actions = ButtonActionCount;
  action->get_name = ButtonActionName;
  action->get_localized_name = ButtonActionName;
  action->do_action = ButtonDoAction;
}

// The types: the application; a window's node with its extents; a label's, with its text; and
// a button's, with its action.

G_DEFINE_TYPE(PeekstripApplication, peekstrip_application, ATK_TYPE_OBJECT)
void peekstrip_application_init(PeekstripApplication*) {}
void peekstrip_application_class_init(PeekstripApplicationClass* klass) {
  klass->parent.get_name = ApplicationName;
  klass->parent.get_n_children = ApplicationChildCount;
  klass->parent.ref_child = ApplicationChild;
}

G_DEFINE_TYPE_WITH_CODE(PeekstripWindow, peekstrip_window, ATK_TYPE_OBJECT,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_COMPONENT, ComponentInit))
void peekstrip_window_init(PeekstripWindow*) {}
void peekstrip_window_class_init(PeekstripWindowClass* klass) {
  klass->parent.get_name = NodeName;
  klass->parent.get_parent = NodeParent;
  klass->parent.get_n_children = NodeChildCount;
  klass->parent.ref_child = NodeChild;
  klass->parent.get_index_in_parent = NodeIndexInParent;
  klass->parent.ref_state_set = NodeStates;
  klass->parent.ref_relation_set = NodeRelations;
}

G_DEFINE_TYPE_WITH_CODE(PeekstripLabel, peekstrip_label, peekstrip_window_get_type(),
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_TEXT, TextInit))
void peekstrip_label_init(PeekstripLabel*) {}
void peekstrip_label_class_init(PeekstripLabelClass*) {}

G_DEFINE_TYPE_WITH_CODE(PeekstripButton, peekstrip_button, peekstrip_window_get_type(),
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_ACTION, ActionInit))
void peekstrip_button_init(PeekstripButton*) {}
void peekstrip_button_class_init(PeekstripButtonClass*) {}

AtkObject* NewNode(GType type, AtkObjects::Served* window, int id, AtkRole role) {
  auto* object = ATK_OBJECT(g_object_new(type, nullptr));
  NodeOf(object)->window = window;
  NodeOf(object)->id = id;
  // Its role for good: ATK's own get_role answers it, and its signals' handlers read it.
  object->role = role;
  return object;
}

}  // namespace

AtkObjects::Served::Served(AtkObjects& owner_, toolkit::AccessibleTree* tree_)
    : owner(owner_), tree(tree_) {}

AtkObjects::Served::~Served() {
  // A client may still hold the objects: from now on they answer as defunct.
  for (const auto& [id, bound] : items) {
    NodeOf(bound.object)->window = nullptr;
    g_object_unref(bound.object);
  }
  if (object == nullptr) return;
  NodeOf(object)->window = nullptr;
  g_object_unref(object);
}

AtkObject* AtkObjects::Served::Window() {
  if (object == nullptr) object = NewNode(peekstrip_window_get_type(), this, -1, ATK_ROLE_WINDOW);
  return object;
}

AtkObject* AtkObjects::Served::Item(const toolkit::AccessibleItem& item) {
  const auto [bound, made] = items.try_emplace(item.id);
  if (made) {
    const bool button = item.role == toolkit::AccessibleRole::PushButton;
    bound->second.object =
        NewNode(button ? peekstrip_button_get_type() : peekstrip_label_get_type(), this,
                static_cast<int>(item.id), button ? ATK_ROLE_PUSH_BUTTON : ATK_ROLE_LABEL);
  }
  return bound->second.object;
}

void AtkObjects::Served::TextChanged(const toolkit::AccessibleItem& item, std::string_view before) {
  AtkObject* changed = Item(item);
  if (ATK_IS_TEXT(changed)) {
    const std::string was(before);
    const std::string now(item.Text());
    g_signal_emit_by_name(changed, "text-remove", 0, static_cast<gint>(CharacterCount(was)),
                          was.c_str());
    g_signal_emit_by_name(changed, "text-insert", 0, static_cast<gint>(CharacterCount(now)),
                          now.c_str());
  }
  g_object_notify(G_OBJECT(changed), "accessible-name");
}

void AtkObjects::Served::ItemsChanged(std::size_t index, const toolkit::AccessibleItem& item,
                                      bool added) {
  g_signal_emit_by_name(Window(), added ? "children-changed::add" : "children-changed::remove",
                        static_cast<guint>(index), Item(item));
}

AtkObjects::AtkObjects(std::string applicationName)
    : applicationName_(std::move(applicationName)) {}

AtkObjects::~AtkObjects() {
  Offer(nullptr);
  if (root_ != nullptr) g_object_unref(root_);
}

AtkObject* AtkObjects::Root() {
  if (root_ == nullptr) {
    root_ = ATK_OBJECT(g_object_new(peekstrip_application_get_type(), nullptr));
    ApplicationOf(root_)->name = &applicationName_;
    ApplicationOf(root_)->window = &window_;
    root_->role = ATK_ROLE_APPLICATION;
  }
  return root_;
}

void AtkObjects::Offer(toolkit::AccessibleTree* tree) {
  if (window_ != nullptr) {
    const std::unique_ptr<Served> gone = std::move(window_);
    gone->tree->Listen(nullptr);
    if (gone->object != nullptr) {
      g_signal_emit_by_name(root_, "children-changed::remove", 0, gone->object);
    }
  }
  showing_ = false;
  if (tree == nullptr) return;
  window_ = std::make_unique<Served>(*this, tree);
  // Until something has been served, no client knows the application to be told of it.
  if (root_ == nullptr) return;
  if (listening_) tree->Listen(window_.get());
  g_signal_emit_by_name(root_, "children-changed::add", 0, window_->Window());
}

void AtkObjects::Listen(bool on) {
  listening_ = on;
  if (window_ != nullptr) window_->tree->Listen(on ? window_.get() : nullptr);
}

std::vector<std::size_t> AtkObjects::TakeInvocations() {
  return std::exchange(invocations_, {});
}

}  // namespace atspi
