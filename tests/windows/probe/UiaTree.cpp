/*
 * Serves a window's UI Automation tree on request: each line read from standard input makes one
 * fresh reading, printed to standard output and ended by an empty line. The entry points are
 * looked up in uiautomationcore.dll at run time and kept in one table, which the reader calls for
 * every step and property. Nodes are plain handles with manual ownership: a step hands its caller
 * a node to release, and the root is held across requests. COM is initialised before any of these
 * calls.
 */
#include "UiaTree.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "platform/win32/UiAutomation.h"
#include "platform/win32/Utf16.h"

namespace probe {
namespace {

// The client side of uiautomationcore that mingw-w64 10 does not declare, with the values
// Microsoft documents.
struct UiaNode;
using HUIANODE = UiaNode*;
enum UiaConditionType { ConditionTypeTrue = 0 };
struct UiaCondition {
  UiaConditionType type;
};
struct UiaCacheRequest {
  UiaCondition* viewCondition;
  int scope;  // TreeScope_Element: 1
  PROPERTYID* properties;
  int propertyCount;
  PATTERNID* patterns;
  int patternCount;
  int mode;  // AutomationElementMode_Full: 1
};

struct UiaClient {
  HRESULT(WINAPI* NodeFromHandle)(::HWND, HUIANODE*);
  BOOL(WINAPI* NodeRelease)(HUIANODE);
  HRESULT(WINAPI* GetPropertyValue)(HUIANODE, PROPERTYID, VARIANT*);
  HRESULT(WINAPI* Navigate)
  (HUIANODE, NavigateDirection, UiaCondition*, UiaCacheRequest*, SAFEARRAY**, BSTR*);
  HRESULT(WINAPI* HUiaNodeFromVariant)(VARIANT*, HUIANODE*);
};

template <typename Call>
bool Take(HMODULE library, const char* name, Call& call) {
  call = reinterpret_cast<Call>(reinterpret_cast<void*>(GetProcAddress(library, name)));
  return call != nullptr;
}

// Succeeds only when the library loads and all five entry points are found; the chain stops at the
// first one missing and leaves the later pointers null. The library is not unloaded here, so the
// pointers stay usable after the return.
bool LoadClient(UiaClient& client) {
  HMODULE library = LoadLibraryW(L"uiautomationcore.dll");
  return library != nullptr && Take(library, "UiaNodeFromHandle", client.NodeFromHandle) &&
         Take(library, "UiaNodeRelease", client.NodeRelease) &&
         Take(library, "UiaGetPropertyValue", client.GetPropertyValue) &&
         Take(library, "UiaNavigate", client.Navigate) &&
         Take(library, "UiaHUiaNodeFromVariant", client.HUiaNodeFromVariant);
}

// Keeps a reference to the table of calls, so the table must outlive the reader.
class Reader {
 public:
  explicit Reader(const UiaClient& client) : client_(client) {}

  // The node `direction` of `node`, or none.
  HUIANODE Step(HUIANODE node, NavigateDirection direction) const {
    UiaCondition all{ConditionTypeTrue};
    // One element in scope and no properties or patterns to fetch, so the answer carries just the
    // node; properties are read one by one afterwards.
    UiaCacheRequest request{&all, 1, nullptr, 0, nullptr, 0, 1};
    SAFEARRAY* found = nullptr;
    BSTR structure = nullptr;
    if (FAILED(client_.Navigate(node, direction, &all, &request, &found, &structure)) ||
        found == nullptr) {
      return nullptr;
    }
    SysFreeString(structure);
    // Rows of elements, each its node and then the properties asked for: none here.
    LONG at[2] = {0, 0};
    VARIANT element;
    VariantInit(&element);
    // Stays null when the array has no element at 0, 0, which callers take as the end of the walk.
    HUIANODE next = nullptr;
    if (SUCCEEDED(SafeArrayGetElement(found, at, &element))) {
      client_.HUiaNodeFromVariant(&element, &next);
    }
    SafeArrayDestroy(found);
    return next;
  }

  std::string Text(HUIANODE node, PROPERTYID property) const {
    VARIANT value = Get(node, property);
    // A property of another type, or one that could not be read, gives the same empty text as an
    // empty string. The text is converted before VariantClear frees the BSTR.
    std::string text = value.vt == VT_BSTR ? win32::ToUtf8(value.bstrVal) : "";
    VariantClear(&value);
    return text;
  }

  long Number(HUIANODE node, PROPERTYID property) const {
    VARIANT value = Get(node, property);
    // -1 marks a property that is missing or not a 32-bit integer.
    const long number = value.vt == VT_I4 ? value.lVal : -1;
    VariantClear(&value);
    return number;
  }

  bool Truth(HUIANODE node, PROPERTYID property) const {
    VARIANT value = Get(node, property);
    const bool truth = value.vt == VT_BOOL && value.boolVal == VARIANT_TRUE;
    VariantClear(&value);
    return truth;
  }

  std::string LabelledBy(HUIANODE node) const {
    VARIANT value = Get(node, UIA_LabeledByPropertyId);
    HUIANODE label = nullptr;
    std::string name;
    // An element comes as an interface, or (Wine) as the node's handle in an integer.
    if (value.vt != VT_EMPTY && SUCCEEDED(client_.HUiaNodeFromVariant(&value, &label)) &&
        label != nullptr) {
      name = Text(label, UIA_NamePropertyId);
      client_.NodeRelease(label);
    } else {
      VariantClear(&value);
    }
    return name;
  }

  std::string Row(HUIANODE node) const {
    return std::to_string(Number(node, UIA_ControlTypePropertyId)) + "\t" +
           Text(node, UIA_AutomationIdPropertyId) + "\t" + Text(node, UIA_NamePropertyId) + "\t" +
           (Truth(node, UIA_IsKeyboardFocusablePropertyId) ? "1" : "0") + "\t" + LabelledBy(node) +
           "\t" + (Truth(node, UIA_IsEnabledPropertyId) ? "1" : "0") + "\n";
  }

  std::string AutomationId(HUIANODE node) const { return Text(node, UIA_AutomationIdPropertyId); }

  // What `read` gives of each of `root`'s children, walked from the first on or from the last
  // back.
  std::vector<std::string> Children(HUIANODE root, bool fromLast,
                                    std::string (Reader::*read)(HUIANODE) const) const {
    std::vector<std::string> rows;
    HUIANODE child =
        Step(root, fromLast ? NavigateDirection_LastChild : NavigateDirection_FirstChild);
    while (child != nullptr) {
      // Inserting at the front undoes the backward walk: children A, B, C are visited as C, B, A
      // but still listed A, B, C, so the two directions can be compared directly.
      rows.insert(fromLast ? rows.begin() : rows.end(), (this->*read)(child));
      // The sibling is reached from the current child, so it must be fetched before that child is
      // released.
      HUIANODE next =
          Step(child, fromLast ? NavigateDirection_PreviousSibling : NavigateDirection_NextSibling);
      client_.NodeRelease(child);
      child = next;
    }
    return rows;
  }

 private:
  VARIANT Get(HUIANODE node, PROPERTYID property) const {
    VARIANT value;
    VariantInit(&value);
    // A failed read becomes VT_EMPTY, which sends each caller to its default and is harmless to
    // clear.
    if (FAILED(client_.GetPropertyValue(node, property, &value))) VariantInit(&value);
    return value;
  }

  const UiaClient& client_;
};

}  // namespace

bool PrintUiaTrees(::HWND window) {
  UiaClient client{};
  if (FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)) || !LoadClient(client)) return false;
  HUIANODE root = nullptr;
  if (FAILED(client.NodeFromHandle(window, &root)) || root == nullptr) return false;
  const Reader reader(client);
  for (std::string request; std::getline(std::cin, request);) {
    std::printf("%s", reader.Row(root).c_str());
    for (const std::string& row : reader.Children(root, false, &Reader::Row)) {
      std::printf("%s", row.c_str());
    }
    // Walked back from the last child, a client finds the same elements; their names may change
    // from one walk to the next.
    if (reader.Children(root, true, &Reader::AutomationId) !=
        reader.Children(root, false, &Reader::AutomationId)) {
      std::printf("! walked back from the last child, the children differ\n");
    }
    std::printf("\n");
    // Output to a pipe is buffered, so without the flush a client waiting for the empty line
    // before sending its next request would wait forever.
    std::fflush(stdout);
  }
  client.NodeRelease(root);
  return true;
}

}  // namespace probe
