#include "platform/atspi/AtkObjects.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace atspi {

// One offered window: its tree, the ATK objects of the window and of its items, and the names
// last read, which ATK hands out as pointers that must outlive the call.
struct AtkObjects::Served final : toolkit::AccessibleListener {
  Served(AtkObjects& owner, toolkit::AccessibleTree* tree);
  ~Served();
  Served(const Served&) = delete;
  Served& operator=(const Served&) = delete;

  AtkObject* Window();
  AtkObject* Item(std::size_t index);
  void TextChanged(std::size_t index, std::string_view before) override;

  AtkObjects& owner;
  toolkit::AccessibleTree* tree;
  AtkObject* object = nullptr;  // made when a client first reaches it, as are the items'
  std::vector<AtkObject*> items;
  std::vector<std::string> names;
  std::string windowName;
};

namespace {

// The application: the root of the objects.
struct ApplicationNode {
  AtkObject parent;
  const std::string* name;
  const std::unique_ptr<AtkObjects::Served>* window;
};
// A window (item < 0) or one of its items; `window` is null once the window's tree is gone.
struct Node {
  AtkObject parent;
  AtkObjects::Served* window;
  int item;
};

Node* NodeOf(gpointer object) {
  return reinterpret_cast<Node*>(object);
}
ApplicationNode* ApplicationOf(gpointer object) {
  return reinterpret_cast<ApplicationNode*>(object);
}

std::optional<toolkit::AccessibleItem> ItemOf(const Node* node) {
  if (node->window == nullptr || node->item < 0) return std::nullopt;
  std::vector<toolkit::AccessibleItem> items = node->window->tree->Items();
  const auto index = static_cast<std::size_t>(node->item);
  if (index >= items.size()) return std::nullopt;
  return items[index];
}

// ATK counts text in characters; the tree holds UTF-8.
glong CharacterCount(const std::string& text) {
  return g_utf8_strlen(text.c_str(), static_cast<gssize>(text.size()));
}

std::string TextOf(const Node* node) {
  const std::optional<toolkit::AccessibleItem> item = ItemOf(node);
  return item ? std::string(item->text) : std::string();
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
AtkRole ApplicationRole(AtkObject*) {
  return ATK_ROLE_APPLICATION;
}

void ApplicationClassInit(gpointer klass, gpointer) {
  AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
  atk->get_name = ApplicationName;
  atk->get_n_children = ApplicationChildCount;
  atk->ref_child = ApplicationChild;
  atk->get_role = ApplicationRole;
}

// The window and its items.

const gchar* NodeName(AtkObject* object) {
  Node* node = NodeOf(object);
  if (node->window == nullptr) return "";
  if (node->item < 0) {
    node->window->windowName = std::string(node->window->tree->Name());
    return node->window->windowName.c_str();
  }
  std::string& name = node->window->names[static_cast<std::size_t>(node->item)];
  name = TextOf(node);
  return name.c_str();
}

AtkObject* NodeParent(AtkObject* object) {
  const Node* node = NodeOf(object);
  if (node->window == nullptr) return nullptr;
  return node->item < 0 ? node->window->owner.Root() : node->window->Window();
}

gint NodeChildCount(AtkObject* object) {
  const Node* node = NodeOf(object);
  if (node->window == nullptr || node->item >= 0) return 0;
  return static_cast<gint>(node->window->tree->Items().size());
}

AtkObject* NodeChild(AtkObject* object, gint index) {
  const Node* node = NodeOf(object);
  if (index < 0 || index >= NodeChildCount(object)) return nullptr;
  return ATK_OBJECT(g_object_ref(node->window->Item(static_cast<std::size_t>(index))));
}

gint NodeIndexInParent(AtkObject* object) {
  const Node* node = NodeOf(object);
  if (node->window == nullptr) return -1;
  // The window is the application's one child.
  return node->item < 0 ? 0 : node->item;
}

AtkRole NodeRole(AtkObject* object) {
  const Node* node = NodeOf(object);
  if (node->item < 0) return ATK_ROLE_WINDOW;
  const std::optional<toolkit::AccessibleItem> item = ItemOf(node);
  if (item && item->role == toolkit::AccessibleRole::PushButton) return ATK_ROLE_PUSH_BUTTON;
  return ATK_ROLE_LABEL;
}

AtkStateSet* NodeStates(AtkObject* object) {
  const Node* node = NodeOf(object);
  AtkStateSet* states = atk_state_set_new();
  if (node->window == nullptr) {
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
  const std::optional<toolkit::AccessibleItem> item = ItemOf(node);
  if (item && item->focusable) atk_state_set_add_state(states, ATK_STATE_FOCUSABLE);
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
  if (node->window == nullptr || node->item < 0) return set;
  const std::vector<toolkit::AccessibleItem> items = node->window->tree->Items();
  const auto self = static_cast<std::size_t>(node->item);
  if (self >= items.size()) return set;
  std::vector<AtkObject*> labelledBy;
  if (items[self].labelledBy) labelledBy.push_back(node->window->Item(*items[self].labelledBy));
  std::vector<AtkObject*> labelFor;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].labelledBy == self) labelFor.push_back(node->window->Item(i));
  }
  AddRelation(set, ATK_RELATION_LABELLED_BY, std::move(labelledBy));
  AddRelation(set, ATK_RELATION_LABEL_FOR, std::move(labelFor));
  return set;
}

void NodeClassInit(gpointer klass, gpointer) {
  AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
  atk->get_name = NodeName;
  atk->get_parent = NodeParent;
  atk->get_n_children = NodeChildCount;
  atk->ref_child = NodeChild;
  atk->get_index_in_parent = NodeIndexInParent;
  atk->get_role = NodeRole;
  atk->ref_state_set = NodeStates;
  atk->ref_relation_set = NodeRelations;
}

// Component: the boxes as the tree gives them, relative to the screen (X11) or the strip's
// output (Wayland), or to the window.
void NodeExtents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height,
                 AtkCoordType coordinates) {
  const Node* node = NodeOf(component);
  *x = *y = *width = *height = 0;
  if (node->window == nullptr) return;
  const toolkit::PixelRect window = node->window->tree->Extents();
  toolkit::PixelRect box = window;
  if (node->item >= 0) {
    const std::optional<toolkit::AccessibleItem> item = ItemOf(node);
    if (!item) return;
    box = item->extents;
  }
  // An item's parent is the window; the window's is the application, which has no place.
  const bool fromWindow =
      coordinates == ATK_XY_WINDOW || (coordinates == ATK_XY_PARENT && node->item >= 0);
  *x = fromWindow ? box.x - window.x : box.x;
  *y = fromWindow ? box.y - window.y : box.y;
  *width = box.width;
  *height = box.height;
}

void ComponentInit(gpointer iface, gpointer) {
  static_cast<AtkComponentIface*>(iface)->get_extents = NodeExtents;
}

// Text: a label's one line.

gchar* LabelText(AtkText* text, gint start, gint end) {
  const std::string shown = TextOf(NodeOf(text));
  const glong count = CharacterCount(shown);
  const glong from = std::clamp<glong>(start, 0, count);
  const glong to = end < 0 ? count : std::clamp<glong>(end, from, count);
  return g_utf8_substring(shown.c_str(), from, to);
}

gint LabelCharacterCount(AtkText* text) {
  return static_cast<gint>(CharacterCount(TextOf(NodeOf(text))));
}

gunichar LabelCharacter(AtkText* text, gint offset) {
  const std::string shown = TextOf(NodeOf(text));
  if (offset < 0 || offset >= CharacterCount(shown)) return 0;
  return g_utf8_get_char(g_utf8_offset_to_pointer(shown.c_str(), offset));
}

// The character at `offset`, the run of non-blanks around it as its word, and the whole text as
// its line, sentence and paragraph.
gchar* LabelStringAt(AtkText* text, gint offset, AtkTextGranularity granularity, gint* start,
                     gint* end) {
  const std::string shown = TextOf(NodeOf(text));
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
      return g_unichar_isspace(g_utf8_get_char(g_utf8_offset_to_pointer(shown.c_str(), at)));
    };
    from = std::min(offset, count);
    while (from > 0 && !blank(from - 1)) --from;
    to = from;
    while (to < count && !blank(to)) ++to;
  }
  *start = from;
  *end = to;
  return g_utf8_substring(shown.c_str(), from, to);
}

void TextInit(gpointer iface, gpointer) {
  auto* text = static_cast<AtkTextIface*>(iface);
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
  if (index != 0 || !ItemOf(node)) return FALSE;
  node->window->owner.Invoked(static_cast<std::size_t>(node->item));
  return TRUE;
}

void ActionInit(gpointer iface, gpointer) {
  auto* action = static_cast<AtkActionIface*>(iface);
  action->get_n_actions = ButtonActionCount;
  action->get_name = ButtonActionName;
  action->get_localized_name = ButtonActionName;
  action->do_action = ButtonDoAction;
}

// The types, registered once: the application; a window's node with its extents; a label's,
// with its text; and a button's, with its action.
struct Types {
  GType application;
  GType window;
  GType label;
  GType button;
};

GType Derive(GType parent, const char* name, GClassInitFunc init, guint instanceSize) {
  GTypeQuery query;
  g_type_query(parent, &query);
  return g_type_register_static_simple(parent, name, query.class_size, init, instanceSize, nullptr,
                                       static_cast<GTypeFlags>(0));
}

void Implement(GType type, GType iface, GInterfaceInitFunc init) {
  const GInterfaceInfo info = {init, nullptr, nullptr};
  g_type_add_interface_static(type, iface, &info);
}

const Types& TypesOnce() {
  static const Types types = [] {
    Types made{};
    made.application = Derive(ATK_TYPE_OBJECT, "PeekstripApplication", ApplicationClassInit,
                              sizeof(ApplicationNode));
    made.window = Derive(ATK_TYPE_OBJECT, "PeekstripWindow", NodeClassInit, sizeof(Node));
    Implement(made.window, ATK_TYPE_COMPONENT, ComponentInit);
    made.label = Derive(made.window, "PeekstripLabel", nullptr, sizeof(Node));
    Implement(made.label, ATK_TYPE_TEXT, TextInit);
    made.button = Derive(made.window, "PeekstripButton", nullptr, sizeof(Node));
    Implement(made.button, ATK_TYPE_ACTION, ActionInit);
    return made;
  }();
  return types;
}

AtkObject* NewNode(GType type, AtkObjects::Served* window, int item, AtkRole role) {
  auto* object = ATK_OBJECT(g_object_new(type, nullptr));
  NodeOf(object)->window = window;
  NodeOf(object)->item = item;
  // ATK's own idea of the role, read by its signals' handlers without asking the class.
  object->role = role;
  return object;
}

}  // namespace

AtkObjects::Served::Served(AtkObjects& owner_, toolkit::AccessibleTree* tree_)
    : owner(owner_), tree(tree_) {}

AtkObjects::Served::~Served() {
  // A client may still hold the objects: from now on they answer as defunct.
  for (AtkObject* item : items) {
    if (item == nullptr) continue;
    NodeOf(item)->window = nullptr;
    g_object_unref(item);
  }
  if (object == nullptr) return;
  NodeOf(object)->window = nullptr;
  g_object_unref(object);
}

AtkObject* AtkObjects::Served::Window() {
  if (object == nullptr) object = NewNode(TypesOnce().window, this, -1, ATK_ROLE_WINDOW);
  return object;
}

AtkObject* AtkObjects::Served::Item(std::size_t index) {
  if (index >= items.size()) {
    items.resize(index + 1, nullptr);
    names.resize(index + 1);
  }
  if (items[index] == nullptr) {
    const std::vector<toolkit::AccessibleItem> all = tree->Items();
    const bool button =
        index < all.size() && all[index].role == toolkit::AccessibleRole::PushButton;
    items[index] = NewNode(button ? TypesOnce().button : TypesOnce().label, this,
                           static_cast<int>(index), button ? ATK_ROLE_PUSH_BUTTON : ATK_ROLE_LABEL);
  }
  return items[index];
}

void AtkObjects::Served::TextChanged(std::size_t index, std::string_view before) {
  AtkObject* item = Item(index);
  if (ATK_IS_TEXT(item)) {
    const std::string was(before);
    const std::string now = TextOf(NodeOf(item));
    g_signal_emit_by_name(item, "text-remove", 0, static_cast<gint>(CharacterCount(was)),
                          was.c_str());
    g_signal_emit_by_name(item, "text-insert", 0, static_cast<gint>(CharacterCount(now)),
                          now.c_str());
  }
  g_object_notify(G_OBJECT(item), "accessible-name");
}

AtkObjects::AtkObjects(std::string applicationName)
    : applicationName_(std::move(applicationName)) {}

AtkObjects::~AtkObjects() {
  Offer(nullptr);
  if (root_ != nullptr) g_object_unref(root_);
}

AtkObject* AtkObjects::Root() {
  if (root_ == nullptr) {
    root_ = ATK_OBJECT(g_object_new(TypesOnce().application, nullptr));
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
