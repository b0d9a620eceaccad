// The accessible tree as the AT-SPI bridge reads it through ATK: the application, its window and
// the window's items, with their roles, names, states, boxes in each of ATK's coordinate kinds,
// captions, a label's text by character, word and line, Exit's action, and the signals a text
// change and a control shown or hidden become while the bridge listens.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "AccessibleStripTest.h"
#include "form/AppConstants.h"
#include "platform/atspi/AtkObjects.h"
#include "toolkit/kit/CLocale.h"

namespace {

using toolkit::PixelRect;

// Each test gets the control tree of the base fixture, offered to one AtkObjects and marked as
// showing. Window() and Item() look their object up anew through ATK on each call, so after a
// control is hidden or shown they follow the tree's present order.
class AtkStrip : public AccessibleStripTest {
 protected:
  // The base fixture is set up first, since Tree() is read straight after it. Without
  // Showing(true) the objects would lack the showing state that the first test expects of each
  // item.
  void SetUp() override {
    AccessibleStripTest::SetUp();
    objects.Offer(&Tree());
    objects.Showing(true);
  }
  // The tree is withdrawn while the fixture still stands, so the objects are not left pointing at
  // controls that are being destroyed.
  void TearDown() override { objects.Offer(nullptr); }

  AtkObject* Window() { return Child(objects.Root(), 0); }
  // Turns a control's name into its place among the tree's items, which is also its child index
  // under the window. The pointer is borrowed: a test that needs the object past the tree's
  // withdrawal must take a reference itself.
  AtkObject* Item(const std::string& name) {
    return Child(Window(), static_cast<int>(IndexOf(name)));
  }
  // ATK hands out references; the objects keep theirs, so a test may drop its own at once.
  static AtkObject* Child(AtkObject* parent, int index) {
    AtkObject* child = atk_object_ref_accessible_child(parent, index);
    // An index with no child yields null, and g_object_unref must not be given null.
    if (child != nullptr) g_object_unref(child);
    return child;
  }
  static PixelRect Extents(AtkObject* object, AtkCoordType type) {
    PixelRect box;
    atk_component_get_extents(ATK_COMPONENT(object), &box.x, &box.y, &box.width, &box.height, type);
    return box;
  }
  static bool Has(AtkObject* object, AtkStateType state) {
    // ATK returns the state set with a reference that belongs to the caller, so it is dropped here
    // once the answer has been copied out.
    AtkStateSet* states = atk_object_ref_state_set(object);
    const bool has = atk_state_set_contains_state(states, state) != 0;
    g_object_unref(states);
    return has;
  }
  // Offsets count characters, not bytes, and an end of -1 means the end of the text. ATK hands
  // over an allocated string, which is copied and then freed with g_free.
  static std::string Text(AtkObject* object, gint start, gint end) {
    gchar* text = atk_text_get_text(ATK_TEXT(object), start, end);
    std::string copy = text;
    g_free(text);
    return copy;
  }

  atspi::AtkObjects objects{"peekstrip"};
};

TEST_F(AtkStrip, ApplicationHoldsTheWindowAndTheWindowItsItemsWithRolesNamesAndStates) {
  AtkObject* root = objects.Root();
  EXPECT_EQ(atk_object_get_role(root), ATK_ROLE_APPLICATION);
  EXPECT_STREQ(atk_object_get_name(root), "peekstrip");
  ASSERT_EQ(atk_object_get_n_accessible_children(root), 1);
  AtkObject* window = Window();
  EXPECT_EQ(atk_object_get_role(window), ATK_ROLE_WINDOW);
  EXPECT_STREQ(atk_object_get_name(window), "peekstrip");
  EXPECT_EQ(atk_object_get_parent(window), root);
  EXPECT_EQ(atk_object_get_index_in_parent(window), 0);
  const std::vector<toolkit::AccessibleItem>& items = Tree().Items();
  ASSERT_EQ(atk_object_get_n_accessible_children(window), static_cast<gint>(items.size()));
  // The tree itself supplies the expected values, so the loop holds for a build with or without
  // the Exit button. The role decides the interfaces: a push button has an action and no text and
  // can take focus, while a label has text and neither of the others.
  for (std::size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(items[i].control->Name());
    AtkObject* item = Child(window, static_cast<int>(i));
    const bool button = items[i].role == toolkit::AccessibleRole::PushButton;
    EXPECT_EQ(atk_object_get_role(item), button ? ATK_ROLE_PUSH_BUTTON : ATK_ROLE_LABEL);
    EXPECT_EQ(std::string(atk_object_get_name(item)), items[i].Text());
    EXPECT_EQ(atk_object_get_parent(item), window);
    EXPECT_EQ(atk_object_get_index_in_parent(item), static_cast<gint>(i));
    EXPECT_EQ(ATK_IS_ACTION(item), button);
    EXPECT_EQ(ATK_IS_TEXT(item), !button);
    EXPECT_EQ(Has(item, ATK_STATE_FOCUSABLE), button);
    EXPECT_TRUE(Has(item, ATK_STATE_SHOWING));
    EXPECT_FALSE(Has(item, ATK_STATE_FOCUSED));
  }
  // Unmapped (a closed surface), nothing shows; the objects stay.
  objects.Showing(false);
  // The two checks use different states: the window loses its showing state, the label its visible
  // one.
  EXPECT_FALSE(Has(window, ATK_STATE_SHOWING));
  EXPECT_FALSE(Has(Item("TimeLabel"), ATK_STATE_VISIBLE));
}

TEST_F(AtkStrip, BoxesOnTheScreenAndWithinTheWindowFollowTheSlide) {
  // With the pointer far below the strip, the ticks slide the window up to y = -48. Of its 51
  // rows, 3 stay on the screen. The assertion on the tree makes sure of this before the ATK boxes
  // are compared.
  strip.toolkit.Driver().SetPointer(512, 400);
  strip.Tick(40);
  ASSERT_EQ(Tree().Extents(), (PixelRect{376, -48, 370, 51}));
  EXPECT_EQ(Extents(Window(), ATK_XY_SCREEN), (PixelRect{376, -48, 370, 51}));
  // The window's parent is the application, which has no place of its own.
  EXPECT_EQ(Extents(Window(), ATK_XY_PARENT), (PixelRect{376, -48, 370, 51}));
  EXPECT_EQ(Extents(Window(), ATK_XY_WINDOW), (PixelRect{0, 0, 370, 51}));
  AtkObject* time = Item("TimeLabel");
  // On the screen a label's box is its place in the window plus the window's corner: x is 376 +
  // 289 = 665 and y is 18 - 48 = -30, so the label lies above the screen's edge.
  EXPECT_EQ(Extents(time, ATK_XY_SCREEN), (PixelRect{376 + 289, 18 - 48, 72, 13}));
  EXPECT_EQ(Extents(time, ATK_XY_WINDOW), (PixelRect{289, 18, 72, 13}));
  // An item's parent is the window, so both kinds of coordinates give the same box, and the slide
  // does not change it.
  EXPECT_EQ(Extents(time, ATK_XY_PARENT), (PixelRect{289, 18, 72, 13}));
}

TEST_F(AtkStrip, CoordinatesAreLabelledByTheirCaptionsAndTheCaptionsLabelThem) {
  // Each pair is listed from both ends, because a client may start from the value or from its
  // caption and ATK does not derive one relation from the other.
  const struct {
    const char* item;
    AtkRelationType type;
    const char* target;
  } relations[] = {{"XPos", ATK_RELATION_LABELLED_BY, "Label1"},
                   {"YPos", ATK_RELATION_LABELLED_BY, "Label2"},
                   {"Label1", ATK_RELATION_LABEL_FOR, "XPos"},
                   {"Label2", ATK_RELATION_LABEL_FOR, "YPos"}};
  for (const auto& r : relations) {
    SCOPED_TRACE(r.item);
    AtkRelationSet* set = atk_object_ref_relation_set(Item(r.item));
    ASSERT_EQ(atk_relation_set_get_n_relations(set), 1);
    AtkRelation* relation = atk_relation_set_get_relation(set, 0);
    EXPECT_EQ(atk_relation_get_relation_type(relation), r.type);
    GPtrArray* targets = atk_relation_get_target(relation);
    ASSERT_EQ(targets->len, 1u);
    // Compares pointers: the target must be the very object found as a child of the window, not
    // another one standing for the same control.
    EXPECT_EQ(g_ptr_array_index(targets, 0), Item(r.target));
    // The relation and its array of targets belong to the set, so the set is released only after
    // they have been read.
    g_object_unref(set);
  }
  // A control without a caption still gives a set, an empty one, which the caller must release
  // too.
  AtkRelationSet* none = atk_object_ref_relation_set(Item("TimeLabel"));
  EXPECT_EQ(atk_relation_set_get_n_relations(none), 0);
  g_object_unref(none);
}

TEST_F(AtkStrip, LabelTextByCharacterWordAndLine) {
  AtkObject* date = Item("DateLabel");
  ASSERT_STREQ(atk_object_get_name(date), "01 Aug 2026");
  EXPECT_EQ(atk_text_get_character_count(ATK_TEXT(date)), 11);
  EXPECT_EQ(Text(date, 0, -1), "01 Aug 2026");
  EXPECT_EQ(Text(date, 3, 6), "Aug");
  // An end past the text is cut to its length: 9 to 40 reads characters 9 and 10 of the 11.
  EXPECT_EQ(Text(date, 9, 40), "26");
  EXPECT_EQ(atk_text_get_character_at_offset(ATK_TEXT(date), 3), gunichar{'A'});
  // Ends are exclusive and words leave out the spaces. In "01 Aug 2026" the word Aug covers
  // characters 3 to 5, so offset 4 gives 3 and 6. Offset 10, the last character, still finds 2026
  // from 7 to 11.
  const struct {
    gint offset;
    AtkTextGranularity granularity;
    const char* text;
    gint start, end;
  } cases[] = {{4, ATK_TEXT_GRANULARITY_CHAR, "u", 4, 5},
               {4, ATK_TEXT_GRANULARITY_WORD, "Aug", 3, 6},
               {0, ATK_TEXT_GRANULARITY_WORD, "01", 0, 2},
               {10, ATK_TEXT_GRANULARITY_WORD, "2026", 7, 11},
               {4, ATK_TEXT_GRANULARITY_LINE, "01 Aug 2026", 0, 11}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.offset) + " " + std::to_string(c.granularity));
    // No case expects -1, so an offset that the call leaves unset shows up as a failure.
    gint start = -1;
    gint end = -1;
    gchar* text =
        atk_text_get_string_at_offset(ATK_TEXT(date), c.offset, c.granularity, &start, &end);
    EXPECT_STREQ(text, c.text);
    EXPECT_EQ(start, c.start);
    EXPECT_EQ(end, c.end);
    g_free(text);
  }
}

// Signals are kept as text in order of arrival, so comparing the list checks their order and
// number as well as their contents.
struct Heard {
  std::vector<std::string> signals;
};

// G_CALLBACK casts away the handler's type, so the compiler cannot check these parameters. They
// must match what ATK sends with the signal, followed by the user data.
void HeardRemove(AtkObject*, gint position, gint length, gchar* text, Heard* heard) {
  heard->signals.push_back("remove " + std::to_string(position) + "," + std::to_string(length) +
                           " " + text);
}
void HeardInsert(AtkObject*, gint position, gint length, gchar* text, Heard* heard) {
  heard->signals.push_back("insert " + std::to_string(position) + "," + std::to_string(length) +
                           " " + text);
}
// Reads the new value as a string, which is right only because the handler is connected for the
// accessible-name detail alone.
void HeardProperty(AtkObject*, AtkPropertyValues* values, Heard* heard) {
  heard->signals.push_back(std::string("property ") + values->property_name + " " +
                           g_value_get_string(&values->new_value));
}
// Serves both the add and the remove signal and writes the same text for each, so the list tells
// the index and role but not which of the two came.
void HeardChildren(AtkObject*, guint index, gpointer child, Heard* heard) {
  heard->signals.push_back(std::to_string(index) + " " +
                           atk_role_get_name(atk_object_get_role(ATK_OBJECT(child))));
}
// The connections keep a pointer to `heard`, so it must outlive them. The same pointer is what
// g_signal_handlers_disconnect_by_data later uses to find and remove all three.
void HearText(AtkObject* object, Heard& heard) {
  g_signal_connect(object, "text-remove", G_CALLBACK(HeardRemove), &heard);
  g_signal_connect(object, "text-insert", G_CALLBACK(HeardInsert), &heard);
  g_signal_connect(object, "property-change::accessible-name", G_CALLBACK(HeardProperty), &heard);
}

TEST_F(AtkStrip, TextChangesBecomeAtkSignalsCountedInCharactersOnlyWhileTheBridgeListens) {
  Heard heard;
  AtkObject* time = Item("TimeLabel");
  HearText(time, heard);
  strip.toolkit.Advance(1000);
  EXPECT_EQ(heard.signals, std::vector<std::string>{});
  // Without this, the TimeLabel case below would connect a second set of handlers to the same
  // object and hear each signal twice.
  g_signal_handlers_disconnect_by_data(time, &heard);

  objects.Listen(true);
  const toolkit::LocaleInfo russian{
      {"янв", "фев", "мар", "апр", "мая", "июн", "июл", "авг", "сен", "окт", "ноя", "дек"}, ":"};
  const struct {
    const char* label;
    toolkit::LocaleInfo locale;
    toolkit::LocalDateTime from;
    std::vector<std::string> signals;
  } cases[] = {
      {"TimeLabel",
       toolkit::CLocaleInfo(),
       {2026, 8, 1, 9, 5, 8},
       {"remove 0,8 09:05:08", "insert 0,8 09:05:09", "property accessible-name 09:05:09"}},
      // Across midnight: 11 characters in 14 bytes.
      {"DateLabel",
       russian,
       {2026, 7, 31, 23, 59, 59},
       {"remove 0,11 31 июл 2026", "insert 0,11 01 авг 2026",
        "property accessible-name 01 авг 2026"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // The locale and start time are put in place and shown by a tick before the handlers are
    // connected, so only the change made by the one second that follows is heard. For the date,
    // that second runs from 23:59:59 on 31 July into 1 August.
    strip.toolkit.SetLocale(c.locale);
    strip.toolkit.Clock().Set(c.from);
    strip.Tick();
    heard.signals.clear();
    AtkObject* label = Item(c.label);
    HearText(label, heard);
    strip.toolkit.Advance(1000);
    EXPECT_EQ(heard.signals, c.signals);
    g_signal_handlers_disconnect_by_data(label, &heard);
  }

  // Listening can be switched off again: the label still changes with the next second, yet nothing
  // is sent to handlers that are connected.
  objects.Listen(false);
  heard.signals.clear();
  HearText(time, heard);
  strip.toolkit.Advance(1000);
  EXPECT_EQ(heard.signals, std::vector<std::string>{});
  g_signal_handlers_disconnect_by_data(time, &heard);
}

TEST_F(AtkStrip, AControlHiddenOrShownIsToldAndEveryObjectStaysItsControls) {
  if (HideExitButton) GTEST_SKIP() << "built without an Exit button";
  // A client holds every object, as a screen reader's cache does.
  std::map<std::string, AtkObject*> held;
  // The map is filled while the button is still visible, so it has an object for each control to
  // compare with after every change. It holds plain pointers and takes no references.
  for (const toolkit::AccessibleItem& item : Tree().Items()) {
    held[item.control->Name()] = Item(item.control->Name());
  }
  AtkObject* exit = held["ExitButton"];
  Heard heard;
  g_signal_connect(Window(), "children-changed::add", G_CALLBACK(HeardChildren), &heard);
  g_signal_connect(Window(), "children-changed::remove", G_CALLBACK(HeardChildren), &heard);
  objects.Listen(true);
  toolkit::Button& button = strip.Window().ButtonNamed("ExitButton");
  // Hiding comes first, as the button starts out visible; the second round then has to bring back
  // the same object.
  for (const bool visible : {false, true}) {
    SCOPED_TRACE(visible ? "shown again" : "hidden");
    heard.signals.clear();
    button.SetVisible(visible);
    // The button is the window's first child, so both changes name index 0, and each is told
    // exactly once.
    EXPECT_EQ(heard.signals, std::vector<std::string>{"0 push button"});
    const std::vector<toolkit::AccessibleItem>& items = Tree().Items();
    ASSERT_EQ(atk_object_get_n_accessible_children(Window()), static_cast<gint>(items.size()));
    for (std::size_t i = 0; i < items.size(); ++i) {
      SCOPED_TRACE(items[i].control->Name());
      AtkObject* object = held[items[i].control->Name()];
      // With the button at index 0 hidden, the remaining items move down by one: the object that
      // was child 1 must now be found as child 0, with its own name and interfaces.
      EXPECT_EQ(Child(Window(), static_cast<int>(i)), object);
      EXPECT_EQ(atk_object_get_index_in_parent(object), static_cast<gint>(i));
      EXPECT_EQ(std::string(atk_object_get_name(object)), items[i].Text());
      EXPECT_EQ(ATK_IS_ACTION(object), items[i].control->Name() == "ExitButton");
    }
    // The button's object, held while it is hidden, is gone until it shows again: it never
    // names a label nor takes an action for one.
    EXPECT_EQ(Has(exit, ATK_STATE_DEFUNCT), !visible);
    EXPECT_STREQ(atk_object_get_name(exit), visible ? "Exit" : "");
    EXPECT_EQ(atk_action_do_action(ATK_ACTION(exit), 0), visible);
    // An action refused while the button is hidden leaves nothing to take; the accepted one leaves
    // a single entry.
    EXPECT_EQ(objects.TakeInvocations(),
              visible ? std::vector<std::size_t>{IdOf("ExitButton")} : std::vector<std::size_t>{});
  }
  g_signal_handlers_disconnect_by_data(Window(), &heard);
}

TEST_F(AtkStrip, ExitsActionIsToldAfterwardAndObjectsOfAGoneWindowAreDefunct) {
  if (HideExitButton) GTEST_SKIP() << "built without an Exit button";
  AtkObject* exit = Item("ExitButton");
  ASSERT_EQ(atk_action_get_n_actions(ATK_ACTION(exit)), 1);
  EXPECT_STREQ(atk_action_get_name(ATK_ACTION(exit), 0), "click");
  EXPECT_TRUE(atk_action_do_action(ATK_ACTION(exit), 0));
  // The button has only action 0, so index 1 is refused and must add nothing to the invocations
  // taken below.
  EXPECT_FALSE(atk_action_do_action(ATK_ACTION(exit), 1));
  // The toolkit is told the control's place in the layout.
  EXPECT_EQ(objects.TakeInvocations(), std::vector<std::size_t>{IdOf("ExitButton")});
  // Taking the invocations empties the list, so one click is not handed over twice.
  EXPECT_TRUE(objects.TakeInvocations().empty());

  // A client may hold an object past its window.
  g_object_ref(exit);
  // TearDown offers null once more, so withdrawing a tree that is already gone has to be allowed.
  objects.Offer(nullptr);
  EXPECT_EQ(atk_object_get_n_accessible_children(objects.Root()), 0);
  EXPECT_TRUE(Has(exit, ATK_STATE_DEFUNCT));
  EXPECT_FALSE(atk_action_do_action(ATK_ACTION(exit), 0));
  g_object_unref(exit);
}

}  // namespace
