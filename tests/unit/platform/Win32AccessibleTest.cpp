// The Win32 driver's UI Automation providers on the running strip (under Wine in the test run),
// through their COM interfaces as uiautomationcore calls them: what a client reads, the name
// changes raised while clients listen, the structure changes of a control shown or hidden, Exit's
// action, and every call answered on the UI thread.
// A stand-in for uiautomationcore takes the root the window hands over and says whether clients
// listen: Wine's own serves neither events nor the Invoke pattern.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "form/AppConstants.h"
#include "form/MainForm.h"
#include "platform/win32/UiAutomation.h"
#include "platform/win32/UiaProviders.h"
#include "platform/win32/Utf16.h"
#include "platform/win32/Win32Toolkit.h"
#include "resources/Version.h"

namespace {

using namespace std::chrono_literals;
using toolkit::PixelRect;

// What the driver asks of uiautomationcore, recorded.
struct StandIn {
  static inline int loads = 0;
  static inline IRawElementProviderSimple* root = nullptr;  // one reference
  static inline bool listening = false;
  struct Raised {
    std::string automationId;
    PROPERTYID property;
    std::string before, now;
    bool operator==(const Raised&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Raised& r) {
      return out << r.automationId << " " << r.property << " \"" << r.before << "\" -> \"" << r.now
                 << "\"";
    }
  };
  static inline std::vector<Raised> raised;
  // Structure changes, as text: "ChildRemoved on  of 3,1" (the window has no automation id).
  static inline std::vector<std::string> structure;

  static std::optional<win32::UiaCore> Load() {
    ++loads;
    return win32::UiaCore{Return,
                          Host,
                          Raise,
                          RaiseStructure,
                          Listening,
                          SysAllocString,
                          SysFreeString,
                          SafeArrayCreateVector,
                          SafeArrayPutElement};
  }
  static LRESULT WINAPI Return(::HWND, WPARAM, LPARAM, IRawElementProviderSimple* provider) {
    if (provider == nullptr) return 0;  // the window's providers are gone
    provider->AddRef();
    if (root != nullptr) root->Release();
    root = provider;
    return 0;
  }
  static HRESULT WINAPI Host(::HWND, IRawElementProviderSimple** host) {
    *host = nullptr;
    return S_OK;
  }
  static HRESULT WINAPI Raise(IRawElementProviderSimple* provider, PROPERTYID property,
                              VARIANT before, VARIANT now);
  static HRESULT WINAPI RaiseStructure(IRawElementProviderSimple* provider,
                                       win32::StructureChange change, int* runtimeId, int length);
  static BOOL WINAPI Listening() { return listening; }
};

// A text, or "" for a property the element leaves to the system.
std::string TextOf(const VARIANT& value) {
  if (value.vt == VT_EMPTY) return "";
  return value.vt == VT_BSTR ? win32::ToUtf8(value.bstrVal) : "(not text)";
}

VARIANT Property(IRawElementProviderSimple* element, PROPERTYID property, HRESULT* result) {
  VARIANT value;
  VariantInit(&value);
  *result = element->GetPropertyValue(property, &value);
  return value;
}

std::string Text(IRawElementProviderSimple* element, PROPERTYID property) {
  HRESULT result;
  VARIANT value = Property(element, property, &result);
  const std::string text = SUCCEEDED(result) ? TextOf(value) : "(failed)";
  VariantClear(&value);
  return text;
}

HRESULT WINAPI StandIn::Raise(IRawElementProviderSimple* provider, PROPERTYID property,
                              VARIANT before, VARIANT now) {
  raised.push_back(
      {Text(provider, UIA_AutomationIdPropertyId), property, TextOf(before), TextOf(now)});
  return S_OK;
}

HRESULT WINAPI StandIn::RaiseStructure(IRawElementProviderSimple* provider,
                                       win32::StructureChange change, int* runtimeId, int length) {
  std::string text = change == win32::StructureChange::ChildAdded ? "ChildAdded" : "ChildRemoved";
  text += " on " + Text(provider, UIA_AutomationIdPropertyId);
  for (int i = 0; i < length; ++i) text += (i == 0 ? " of " : ",") + std::to_string(runtimeId[i]);
  structure.push_back(text);
  return S_OK;
}

long Number(IRawElementProviderSimple* element, PROPERTYID property) {
  HRESULT result;
  VARIANT value = Property(element, property, &result);
  return SUCCEEDED(result) && value.vt == VT_I4 ? value.lVal : -1;
}

bool Truth(IRawElementProviderSimple* element, PROPERTYID property) {
  HRESULT result;
  VARIANT value = Property(element, property, &result);
  return SUCCEEDED(result) && value.vt == VT_BOOL && value.boolVal == VARIANT_TRUE;
}

// The automation id of the element an element is labelled by, if any.
std::string LabelledBy(IRawElementProviderSimple* element) {
  HRESULT result;
  VARIANT value = Property(element, UIA_LabeledByPropertyId, &result);
  std::string label;
  if (SUCCEEDED(result) && value.vt == VT_UNKNOWN) {
    IRawElementProviderSimple* simple = nullptr;
    value.punkVal->QueryInterface(IID_IRawElementProviderSimple, reinterpret_cast<void**>(&simple));
    label = Text(simple, UIA_AutomationIdPropertyId);
    simple->Release();
  }
  VariantClear(&value);
  return label;
}

IRawElementProviderFragment* Fragment(IUnknown* element) {
  IRawElementProviderFragment* fragment = nullptr;
  element->QueryInterface(IID_IRawElementProviderFragment, reinterpret_cast<void**>(&fragment));
  return fragment;
}

IRawElementProviderSimple* Simple(IUnknown* element) {
  IRawElementProviderSimple* simple = nullptr;
  element->QueryInterface(IID_IRawElementProviderSimple, reinterpret_cast<void**>(&simple));
  return simple;
}

PixelRect Box(IUnknown* element) {
  IRawElementProviderFragment* fragment = Fragment(element);
  UiaRect box{};
  fragment->get_BoundingRectangle(&box);
  fragment->Release();
  return {static_cast<int>(box.left), static_cast<int>(box.top), static_cast<int>(box.width),
          static_cast<int>(box.height)};
}

// An element's runtime id as text ("3,1"); "" for the host's.
std::string RuntimeId(IUnknown* element) {
  IRawElementProviderFragment* fragment = Fragment(element);
  SAFEARRAY* id = nullptr;
  const HRESULT result = fragment->GetRuntimeId(&id);
  fragment->Release();
  if (FAILED(result)) return "(failed)";
  std::string text;
  for (LONG i = 0; id != nullptr && i < static_cast<LONG>(id->rgsabound[0].cElements); ++i) {
    int part = 0;
    SafeArrayGetElement(id, &i, &part);
    text += (i == 0 ? "" : ",") + std::to_string(part);
  }
  if (id != nullptr) SafeArrayDestroy(id);
  return text;
}

struct Seen {
  std::string automationId;
  long controlType;
  std::string name;
  PixelRect box;
  bool focusable;
  bool enabled;
  std::string labelledBy;
  bool invokable;
  std::string runtimeId;
  bool operator==(const Seen&) const = default;
  friend std::ostream& operator<<(std::ostream& out, const Seen& s) {
    return out << s.automationId << " " << s.controlType << " \"" << s.name << "\" " << s.box.x
               << "," << s.box.y << " " << s.box.width << "x" << s.box.height
               << (s.focusable ? " focusable" : "") << (s.enabled ? " enabled" : "")
               << (s.labelledBy.empty() ? "" : " by " + s.labelledBy)
               << (s.invokable ? " invokable" : "") << " id " << s.runtimeId;
  }
};

Seen Read(IRawElementProviderSimple* element) {
  IUnknown* invoke = nullptr;
  element->GetPatternProvider(UIA_InvokePatternId, &invoke);
  if (invoke != nullptr) invoke->Release();
  return {Text(element, UIA_AutomationIdPropertyId),
          Number(element, UIA_ControlTypePropertyId),
          Text(element, UIA_NamePropertyId),
          Box(element),
          Truth(element, UIA_IsKeyboardFocusablePropertyId),
          Truth(element, UIA_IsEnabledPropertyId),
          LabelledBy(element),
          invoke != nullptr,
          RuntimeId(element)};
}

// The strip on a 1024 x 768 screen at 96 DPI, shown under the pointer: 338 x 47 at (343, 0).
constexpr PixelRect Shown{343, 0, 338, 47};
constexpr int HiddenTop = -44;

class Win32Accessible : public testing::Test {
 protected:
  Win32Accessible() {
    StandIn::loads = 0;
    StandIn::listening = false;
    StandIn::raised.clear();
    StandIn::structure.clear();
    SetCursorPos(500, 10);
    strip = std::make_unique<MainForm>(*toolkit);
    toolkit->Start(strip->Window());
    RunFor(200ms);
  }
  ~Win32Accessible() override {
    for (IRawElementProviderSimple* child : children) child->Release();
    if (StandIn::root != nullptr) std::exchange(StandIn::root, nullptr)->Release();
  }

  void RunFor(std::chrono::milliseconds span) {
    toolkit->Loop().RunUntil(toolkit::MonotonicClock::now() + span);
  }
  // The form's window: a top-level window of the driver's class, which a client finds by its
  // title (the driver's raw-input sink is message-only, which no search finds).
  static ::HWND Window() { return FindWindowW(L"PeekstripForm", L"peekstrip"); }
  // What a client gets from the window first.
  IRawElementProviderSimple* Root() {
    SendMessageW(Window(), WM_GETOBJECT, 0, win32::RootObjectId);
    return StandIn::root;
  }
  // The root's children in order, walked from its first child on or from its last child back,
  // each kept until the test ends.
  std::vector<IRawElementProviderSimple*> Children(bool fromLast = false) {
    std::vector<IRawElementProviderSimple*> walked;
    IRawElementProviderFragment* root = Fragment(Root());
    IRawElementProviderFragment* child = nullptr;
    root->Navigate(fromLast ? NavigateDirection_LastChild : NavigateDirection_FirstChild, &child);
    root->Release();
    while (child != nullptr) {
      walked.insert(fromLast ? walked.begin() : walked.end(), Simple(child));
      IRawElementProviderFragment* next = nullptr;
      child->Navigate(fromLast ? NavigateDirection_PreviousSibling : NavigateDirection_NextSibling,
                      &next);
      child->Release();
      child = next;
    }
    children.insert(children.end(), walked.begin(), walked.end());
    return walked;
  }
  std::string Caption(const char* label) { return strip->Window().LabelNamed(label).Caption(); }

  std::unique_ptr<toolkit::DriverToolkit> toolkit = win32::NewWin32Toolkit(
      ProgramInfo,
      [] {
        return toolkit::ScreenMetrics{1024, 768, 96, 96};
      },
      StandIn::Load);
  std::unique_ptr<MainForm> strip;
  std::vector<IRawElementProviderSimple*> children;
};

// The boxes are those the Wine tests find the strip's texts and button drawn in; a runtime id
// names the control by its place in the layout. A label is read as enabled.
std::vector<Seen> Expected(int top, const std::string& date, const std::string& time) {
  const int x = Shown.x;
  std::vector<Seen> expected{
      {"ExitButton", 50000, "Exit", {x + 278, top + 29, 55, 15}, true, true, "", true, "3,1"},
      {"VersionLabel",
       50020,
       "Ver. 2.6.4",
       {x + 9, top + 5, 147, 16},
       false,
       true,
       "",
       false,
       "3,8"},
      {"DateLabel", 50020, date, {x + 264, top + 4, 66, 11}, false, true, "", false, "3,7"},
      {"TimeLabel", 50020, time, {x + 264, top + 16, 66, 12}, false, true, "", false, "3,6"},
      {"Label1", 50020, "X:", {x + 9, top + 20, 14, 13}, false, true, "", false, "3,5"},
      {"Label2", 50020, "Y:", {x + 9, top + 31, 14, 13}, false, true, "", false, "3,4"},
      {"XPos", 50020, "500", {x + 25, top + 20, 39, 13}, false, true, "Label1", false, "3,3"},
      {"YPos", 50020, "10", {x + 25, top + 31, 39, 13}, false, true, "Label2", false, "3,2"},
  };
  if (HideExitButton) expected.erase(expected.begin());
  return expected;
}

TEST_F(Win32Accessible, NothingIsLoadedBeforeTheFirstClientAsks) {
  StandIn::listening = true;
  SetCursorPos(520, 12);
  RunFor(200ms);
  EXPECT_EQ(StandIn::loads, 0);
  EXPECT_EQ(StandIn::raised, std::vector<StandIn::Raised>{});
  ASSERT_NE(Root(), nullptr);
  EXPECT_EQ(StandIn::loads, 1);
  Root();
  EXPECT_EQ(StandIn::loads, 1);
}

TEST_F(Win32Accessible, AClientReadsTheControlsInTabOrderWithTheirBoxesShownAndHidden) {
  IRawElementProviderSimple* root = Root();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(Read(root), (Seen{"", 50032, "peekstrip", Shown, false, false, "", false, ""}));
  // Walked from the last child back, the same elements.
  std::vector<IRawElementProviderSimple*> items;
  for (const bool fromLast : {true, false}) {
    items = Children(fromLast);
    std::vector<Seen> seen;
    for (IRawElementProviderSimple* child : items) seen.push_back(Read(child));
    EXPECT_EQ(seen, Expected(0, Caption("DateLabel"), Caption("TimeLabel")));
  }

  // Away from the strip: it hides, and its boxes stand above the screen's top edge.
  SetCursorPos(500, 400);
  RunFor(2000ms);
  ASSERT_EQ(Box(root), (PixelRect{Shown.x, HiddenTop, Shown.width, Shown.height}));
  std::vector<Seen> hidden;
  for (IRawElementProviderSimple* child : items) hidden.push_back(Read(child));
  std::vector<Seen> expected = Expected(HiddenTop, Caption("DateLabel"), Caption("TimeLabel"));
  const std::size_t x = HideExitButton ? 5 : 6;
  expected[x].name = "500";
  expected[x + 1].name = "400";
  EXPECT_EQ(hidden, expected);
}

TEST_F(Win32Accessible, RaisesTheReadoutsNameChangesOnlyWhileClientsListen) {
  Root();
  const auto coordinates = [] {
    std::vector<StandIn::Raised> seen;
    for (const StandIn::Raised& r : StandIn::raised) {
      if (r.automationId == "XPos" || r.automationId == "YPos") seen.push_back(r);
    }
    StandIn::raised.clear();
    return seen;
  };
  SetCursorPos(520, 12);
  RunFor(200ms);
  EXPECT_EQ(StandIn::raised, std::vector<StandIn::Raised>{});

  StandIn::listening = true;
  SetCursorPos(530, 14);
  RunFor(200ms);
  EXPECT_EQ(coordinates(),
            (std::vector<StandIn::Raised>{{"XPos", UIA_NamePropertyId, "520", "530"},
                                          {"YPos", UIA_NamePropertyId, "12", "14"}}));
  // A still pointer changes no coordinate; a second passing changes the time alone.
  RunFor(1100ms);
  EXPECT_EQ(coordinates(), std::vector<StandIn::Raised>{});

  StandIn::listening = false;
  SetCursorPos(540, 16);
  RunFor(1100ms);
  EXPECT_EQ(StandIn::raised, std::vector<StandIn::Raised>{});
}

TEST_F(Win32Accessible, ExitsInvokeEndsTheProgramWithStatusZeroOnceTheCallHasReturned) {
  if (HideExitButton) GTEST_SKIP() << "built without an Exit button";
  const std::vector<IRawElementProviderSimple*> items = Children();
  ASSERT_EQ(Text(items[0], UIA_AutomationIdPropertyId), "ExitButton");
  // A label offers no action.
  IUnknown* none = nullptr;
  EXPECT_EQ(items[1]->GetPatternProvider(UIA_InvokePatternId, &none), S_OK);
  EXPECT_EQ(none, nullptr);

  IUnknown* pattern = nullptr;
  ASSERT_EQ(items[0]->GetPatternProvider(UIA_InvokePatternId, &pattern), S_OK);
  ASSERT_NE(pattern, nullptr);
  IInvokeProvider* invoke = nullptr;
  pattern->QueryInterface(__uuidof(IInvokeProvider), reinterpret_cast<void**>(&invoke));
  pattern->Release();
  ASSERT_NE(invoke, nullptr);
  EXPECT_EQ(invoke->Invoke(), S_OK);
  // The window goes after the client has its answer, in the loop.
  EXPECT_TRUE(IsWindow(Window()));
  const ::HWND window = Window();
  RunFor(500ms);
  EXPECT_TRUE(toolkit->Loop().Finished());
  EXPECT_EQ(toolkit->Loop().Run(), 0);
  EXPECT_FALSE(IsWindow(window));
  // Clients holding its elements learn that they are gone.
  EXPECT_EQ(invoke->Invoke(), win32::ElementNotAvailable);
  VARIANT name;
  EXPECT_EQ(StandIn::root->GetPropertyValue(UIA_NamePropertyId, &name), win32::ElementNotAvailable);
  invoke->Release();
}

TEST_F(Win32Accessible, AControlHiddenOrShownChangesTheStructureAndEveryElementStaysItsControls) {
  if (HideExitButton) GTEST_SKIP() << "built without an Exit button";
  StandIn::listening = true;
  // A client holds every element, as a screen reader's cache does.
  const std::vector<IRawElementProviderSimple*> held = Children();
  IRawElementProviderSimple* exit = held[0];
  std::vector<Seen> expected = Expected(0, Caption("DateLabel"), Caption("TimeLabel"));
  toolkit::Button& button = strip->Window().ButtonNamed("ExitButton");

  button.SetVisible(false);
  EXPECT_EQ(StandIn::structure, std::vector<std::string>{"ChildRemoved on  of 3,1"});
  // The button's element is not available while it is hidden; no label's took its place.
  EXPECT_EQ(Text(exit, UIA_NamePropertyId), "(failed)");
  IUnknown* pattern = nullptr;
  EXPECT_EQ(exit->GetPatternProvider(UIA_InvokePatternId, &pattern), win32::ElementNotAvailable);
  EXPECT_EQ(pattern, nullptr);
  const auto read = [](const std::vector<IRawElementProviderSimple*>& elements) {
    std::vector<Seen> seen;
    for (IRawElementProviderSimple* element : elements) seen.push_back(Read(element));
    return seen;
  };
  const std::vector<Seen> labels(expected.begin() + 1, expected.end());
  EXPECT_EQ(read({held.begin() + 1, held.end()}), labels);
  EXPECT_EQ(read(Children()), labels);

  StandIn::structure.clear();
  button.SetVisible(true);
  EXPECT_EQ(StandIn::structure, std::vector<std::string>{"ChildAdded on ExitButton"});
  EXPECT_EQ(read(held), expected);
  EXPECT_EQ(read(Children()), expected);
}

TEST_F(Win32Accessible, AProviderCallMessageWithoutTheProcesssTokenIsNoCall) {
  // As another program's broadcast of WM_APP + 1 would come: its lParam is no call of ours.
  for (const WPARAM token : {WPARAM{0}, win32::ProviderCallToken() + 1}) {
    EXPECT_EQ(SendMessageW(Window(), win32::ProviderCallMessage, token, 0x10), 0);
  }
  RunFor(100ms);
  EXPECT_TRUE(IsWindow(Window()));
  EXPECT_EQ(Text(Children()[0], UIA_NamePropertyId), HideExitButton ? "Ver. 2.6.4" : "Exit");
}

TEST_F(Win32Accessible, ACallFromAnotherThreadIsAnsweredOnTheUiThreadBetweenItsMessages) {
  IRawElementProviderSimple* xPos = Children()[HideExitButton ? 5 : 6];
  std::future<std::string> name =
      std::async(std::launch::async, [xPos] { return Text(xPos, UIA_NamePropertyId); });
  // The UI thread takes no message: the call waits.
  EXPECT_EQ(name.wait_for(300ms), std::future_status::timeout);
  RunFor(200ms);
  ASSERT_EQ(name.wait_for(0ms), std::future_status::ready);
  EXPECT_EQ(name.get(), "500");
}

}  // namespace
