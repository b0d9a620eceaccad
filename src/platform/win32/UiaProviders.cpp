#include "platform/win32/UiaProviders.h"

#include <array>
#include <random>
#include <utility>
#include <vector>

#include "platform/win32/Utf16.h"
#include "toolkit/kit/DrawnControl.h"

namespace win32 {

WPARAM ProviderCallToken() {
  // Drawn once from the system's random source: another process cannot know it.
  static const WPARAM token = [] {
    std::random_device source;
    return (static_cast<WPARAM>(source()) << 32) ^ source() ^ 1;
  }();
  return token;
}
namespace {

using toolkit::AccessibleItem;
using toolkit::AccessibleRole;
using toolkit::AccessibleTree;

// Screen pixels, which on Win32 are the window pixels of the toolkit's screen.
UiaRect ToUiaRect(const toolkit::PixelRect& box) {
  return {static_cast<double>(box.x), static_cast<double>(box.y), static_cast<double>(box.width),
          static_cast<double>(box.height)};
}

HRESULT Text(const UiaCore& core, VARIANT* value, std::string_view text) {
  value->vt = VT_BSTR;
  value->bstrVal = core.SysAllocString(ToUtf16(text).c_str());
  return value->bstrVal != nullptr ? S_OK : E_OUTOFMEMORY;
}

void Number(VARIANT* value, int number) {
  value->vt = VT_I4;
  value->lVal = number;
}

void Truth(VARIANT* value, bool truth) {
  value->vt = VT_BOOL;
  value->boolVal = truth ? VARIANT_TRUE : VARIANT_FALSE;
}

// An item's runtime id: unique within the window, whose host provider puts its own in front,
// and its control's for as long as the form lives.
std::array<int, 2> RuntimeIdOf(std::size_t id) {
  return {AppendRuntimeId, static_cast<int>(id)};
}

// The fragment interface of `simple`, taking over the one reference it comes with.
IRawElementProviderFragment* AsFragment(IRawElementProviderSimple* simple) {
  IRawElementProviderFragment* fragment = nullptr;
  simple->QueryInterface(IID_IRawElementProviderFragment, reinterpret_cast<void**>(&fragment));
  simple->Release();
  return fragment;
}

// One control of the window, bound to its place in the layout and found in its window's tree by
// it on each call: while the control is hidden, the element is not available.
class ItemProvider final : public IRawElementProviderSimple,
                           public IRawElementProviderFragment,
                           public IInvokeProvider {
 public:
  ItemProvider(WindowProvider& window, std::size_t id) : window_(window), id_(id) {
    window_.AddRef();
  }
  ItemProvider(const ItemProvider&) = delete;
  ItemProvider& operator=(const ItemProvider&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
    if (object == nullptr) return E_POINTER;
    if (id == IID_IUnknown || id == IID_IRawElementProviderSimple) {
      *object = static_cast<IRawElementProviderSimple*>(this);
    } else if (id == IID_IRawElementProviderFragment) {
      *object = static_cast<IRawElementProviderFragment*>(this);
    } else if (id == __uuidof(IInvokeProvider)) {
      *object = static_cast<IInvokeProvider*>(this);
    } else {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return left;
  }

  HRESULT STDMETHODCALLTYPE get_ProviderOptions(ProviderOptions* options) override {
    if (options == nullptr) return E_POINTER;
    *options = ProviderOptions_ServerSideProvider;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE GetPatternProvider(PATTERNID pattern, IUnknown** provider) override {
    if (provider == nullptr) return E_POINTER;
    *provider = nullptr;
    return WithItem([&](const AccessibleItem& item, const AccessibleTree&) {
      if (pattern == UIA_InvokePatternId && item.role == AccessibleRole::PushButton) {
        *provider = static_cast<IInvokeProvider*>(this);
        AddRef();
      }
      return S_OK;
    });
  }

  HRESULT STDMETHODCALLTYPE GetPropertyValue(PROPERTYID property, VARIANT* value) override {
    if (value == nullptr) return E_POINTER;
    value->vt = VT_EMPTY;
    return WithItem([&](const AccessibleItem& item, const AccessibleTree&) {
      const bool button = item.role == AccessibleRole::PushButton;
      switch (property) {
        case UIA_ControlTypePropertyId:
          Number(value, button ? ButtonControlType : TextControlType);
          return S_OK;
        case UIA_NamePropertyId:
          return Text(window_.Core(), value, item.Text());
        case UIA_AutomationIdPropertyId:
          return Text(window_.Core(), value, item.control->Name());
        case UIA_IsKeyboardFocusablePropertyId:
          Truth(value, item.Focusable());
          return S_OK;
        case UIA_HasKeyboardFocusPropertyId:
          // The strip's window is never activated.
          Truth(value, false);
          return S_OK;
        case UIA_IsEnabledPropertyId:
          // A label is read as it shows; a button is enabled while a user can operate it.
          Truth(value, !button || item.Focusable());
          return S_OK;
        case UIA_LabeledByPropertyId:
          if (item.labelledBy) {
            value->vt = VT_UNKNOWN;
            value->punkVal = window_.Item(*item.labelledBy);
          }
          return S_OK;
        default:
          return S_OK;  // the system's default
      }
    });
  }

  HRESULT STDMETHODCALLTYPE get_HostRawElementProvider(IRawElementProviderSimple** host) override {
    if (host == nullptr) return E_POINTER;
    *host = nullptr;  // it lies in its window's fragment and has no window of its own
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE Navigate(NavigateDirection direction,
                                     IRawElementProviderFragment** found) override {
    if (found == nullptr) return E_POINTER;
    *found = nullptr;
    return WithItem([&](const AccessibleItem&, const AccessibleTree& tree) {
      const std::vector<AccessibleItem>& items = tree.Items();
      const std::size_t index = *tree.IndexOf(id_);
      switch (direction) {
        case NavigateDirection_Parent:
          *found = static_cast<IRawElementProviderFragment*>(&window_);
          window_.AddRef();
          break;
        case NavigateDirection_NextSibling:
          if (index + 1 < items.size()) *found = AsFragment(window_.Item(items[index + 1].id));
          break;
        case NavigateDirection_PreviousSibling:
          if (index > 0) *found = AsFragment(window_.Item(items[index - 1].id));
          break;
        default:
          break;  // it has no children
      }
      return S_OK;
    });
  }

  HRESULT STDMETHODCALLTYPE GetRuntimeId(SAFEARRAY** id) override {
    if (id == nullptr) return E_POINTER;
    *id = nullptr;
    return WithItem([&](const AccessibleItem&, const AccessibleTree&) {
      std::array<int, 2> parts = RuntimeIdOf(id_);
      const UiaCore& core = window_.Core();
      *id = core.SafeArrayCreateVector(VT_I4, 0, parts.size());
      if (*id == nullptr) return E_OUTOFMEMORY;
      for (LONG i = 0; i < static_cast<LONG>(parts.size()); ++i) {
        core.SafeArrayPutElement(*id, &i, &parts[static_cast<std::size_t>(i)]);
      }
      return S_OK;
    });
  }

  HRESULT STDMETHODCALLTYPE get_BoundingRectangle(UiaRect* box) override {
    if (box == nullptr) return E_POINTER;
    *box = {};
    return WithItem([&](const AccessibleItem& item, const AccessibleTree& tree) {
      *box = ToUiaRect(tree.ExtentsOf(item));
      return S_OK;
    });
  }

  HRESULT STDMETHODCALLTYPE GetEmbeddedFragmentRoots(SAFEARRAY** roots) override {
    if (roots == nullptr) return E_POINTER;
    *roots = nullptr;
    return S_OK;
  }

  // The strip never takes the keyboard focus from another window.
  HRESULT STDMETHODCALLTYPE SetFocus() override { return S_OK; }

  HRESULT STDMETHODCALLTYPE get_FragmentRoot(IRawElementProviderFragmentRoot** root) override {
    return window_.get_FragmentRoot(root);
  }

  // IInvokeProvider: the click is queued, since it may end the program, and comes once the
  // client has its answer.
  HRESULT STDMETHODCALLTYPE Invoke() override {
    return WithItem([&](const AccessibleItem& item, const AccessibleTree&) {
      if (!item.Focusable()) return ElementNotEnabled;
      window_.Invoke(id_);
      return S_OK;
    });
  }

 private:
  ~ItemProvider() { window_.Release(); }

  // Runs `work` on the UI thread with the control's item, and the tree; none once the tree is
  // gone or while the control is hidden.
  template <typename Work>
  HRESULT WithItem(const Work& work) {
    return window_.WithTree([&](AccessibleTree& tree) -> HRESULT {
      const AccessibleItem* item = tree.Find(id_);
      return item != nullptr ? work(*item, tree) : ElementNotAvailable;
    });
  }

  WindowProvider& window_;
  const std::size_t id_;  // the control's place in the layout
  LONG references_ = 1;
};

}  // namespace

WindowProvider::WindowProvider(const UiaCore& core, ::HWND window, AccessibleTree& tree,
                               std::function<void(std::size_t)> invoke)
    : core_(core), window_(window), tree_(&tree), invoke_(std::move(invoke)) {}

void WindowProvider::Disconnect() {
  if (tree_ == nullptr) return;
  tree_->Listen(nullptr);
  tree_ = nullptr;
}

void WindowProvider::FollowClients() {
  if (tree_ == nullptr) return;
  tree_->Listen(core_.ClientsAreListening() ? this : nullptr);
}

HRESULT WindowProvider::WithTree(const std::function<HRESULT(AccessibleTree& tree)>& work) {
  HRESULT result = ElementNotAvailable;
  const std::function<void()> call = [&] {
    if (tree_ != nullptr) result = work(*tree_);
  };
  // A direct call on the UI thread; from another, it waits until the UI thread takes it. A
  // window already destroyed takes nothing.
  SendMessageW(window_, ProviderCallMessage, ProviderCallToken(), reinterpret_cast<LPARAM>(&call));
  return result;
}

IRawElementProviderSimple* WindowProvider::Item(std::size_t id) {
  return new ItemProvider(*this, id);
}

HRESULT WindowProvider::QueryInterface(REFIID id, void** object) {
  if (object == nullptr) return E_POINTER;
  if (id == IID_IUnknown || id == IID_IRawElementProviderSimple) {
    *object = static_cast<IRawElementProviderSimple*>(this);
  } else if (id == IID_IRawElementProviderFragment) {
    *object = static_cast<IRawElementProviderFragment*>(this);
  } else if (id == IID_IRawElementProviderFragmentRoot) {
    *object = static_cast<IRawElementProviderFragmentRoot*>(this);
  } else {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

ULONG WindowProvider::AddRef() {
  return InterlockedIncrement(&references_);
}

ULONG WindowProvider::Release() {
  const ULONG left = InterlockedDecrement(&references_);
  if (left == 0) delete this;
  return left;
}

HRESULT WindowProvider::get_ProviderOptions(ProviderOptions* options) {
  if (options == nullptr) return E_POINTER;
  *options = ProviderOptions_ServerSideProvider;
  return S_OK;
}

HRESULT WindowProvider::GetPatternProvider(PATTERNID, IUnknown** provider) {
  if (provider == nullptr) return E_POINTER;
  *provider = nullptr;
  return S_OK;
}

HRESULT WindowProvider::GetPropertyValue(PROPERTYID property, VARIANT* value) {
  if (value == nullptr) return E_POINTER;
  value->vt = VT_EMPTY;
  return WithTree([&](AccessibleTree& tree) {
    switch (property) {
      case UIA_ControlTypePropertyId:
        Number(value, WindowControlType);
        return S_OK;
      case UIA_NamePropertyId:
        return Text(core_, value, tree.Name());
      case UIA_IsKeyboardFocusablePropertyId:
      case UIA_HasKeyboardFocusPropertyId:
        Truth(value, false);
        return S_OK;
      default:
        return S_OK;  // the host's, or the system's default
    }
  });
}

HRESULT WindowProvider::get_HostRawElementProvider(IRawElementProviderSimple** host) {
  if (host == nullptr) return E_POINTER;
  *host = nullptr;
  return WithTree([&](AccessibleTree&) { return core_.HostProviderFromHwnd(window_, host); });
}

HRESULT WindowProvider::Navigate(NavigateDirection direction, IRawElementProviderFragment** found) {
  if (found == nullptr) return E_POINTER;
  *found = nullptr;
  return WithTree([&](AccessibleTree& tree) {
    // Its parent and siblings are the desktop's, which its host gives.
    const std::vector<AccessibleItem>& items = tree.Items();
    if (items.empty()) return S_OK;
    if (direction == NavigateDirection_FirstChild) *found = AsFragment(Item(items.front().id));
    if (direction == NavigateDirection_LastChild) *found = AsFragment(Item(items.back().id));
    return S_OK;
  });
}

HRESULT WindowProvider::GetRuntimeId(SAFEARRAY** id) {
  if (id == nullptr) return E_POINTER;
  *id = nullptr;  // the host's
  return S_OK;
}

HRESULT WindowProvider::get_BoundingRectangle(UiaRect* box) {
  if (box == nullptr) return E_POINTER;
  *box = {};
  return WithTree([&](AccessibleTree& tree) {
    *box = ToUiaRect(tree.Extents());
    return S_OK;
  });
}

HRESULT WindowProvider::GetEmbeddedFragmentRoots(SAFEARRAY** roots) {
  if (roots == nullptr) return E_POINTER;
  *roots = nullptr;
  return S_OK;
}

HRESULT WindowProvider::SetFocus() {
  return S_OK;  // the strip never takes the keyboard focus from another window
}

HRESULT WindowProvider::get_FragmentRoot(IRawElementProviderFragmentRoot** root) {
  if (root == nullptr) return E_POINTER;
  *root = static_cast<IRawElementProviderFragmentRoot*>(this);
  AddRef();
  return S_OK;
}

HRESULT WindowProvider::ElementProviderFromPoint(double x, double y,
                                                 IRawElementProviderFragment** found) {
  if (found == nullptr) return E_POINTER;
  *found = nullptr;
  return WithTree([&](AccessibleTree& tree) {
    for (const AccessibleItem& item : tree.Items()) {
      const toolkit::PixelRect box = tree.ExtentsOf(item);
      if (x >= box.x && x < box.x + box.width && y >= box.y && y < box.y + box.height) {
        *found = AsFragment(Item(item.id));
        break;
      }
    }
    return S_OK;  // none: the window itself
  });
}

HRESULT WindowProvider::GetFocus(IRawElementProviderFragment** focused) {
  if (focused == nullptr) return E_POINTER;
  *focused = nullptr;  // the window is never activated, so none of its items has the focus
  return S_OK;
}

void WindowProvider::TextChanged(const AccessibleItem& changed, std::string_view before) {
  IRawElementProviderSimple* item = Item(changed.id);
  VARIANT old{};
  VARIANT now{};
  if (SUCCEEDED(Text(core_, &old, before)) &&
      SUCCEEDED(item->GetPropertyValue(UIA_NamePropertyId, &now))) {
    core_.RaiseAutomationPropertyChangedEvent(item, UIA_NamePropertyId, old, now);
  }
  core_.SysFreeString(old.vt == VT_BSTR ? old.bstrVal : nullptr);
  core_.SysFreeString(now.vt == VT_BSTR ? now.bstrVal : nullptr);
  item->Release();
}

void WindowProvider::ItemsChanged(std::size_t, const AccessibleItem& item, bool added) {
  // A new child tells of itself; a child gone, its parent, by the child's runtime id.
  if (added) {
    IRawElementProviderSimple* child = Item(item.id);
    core_.RaiseStructureChangedEvent(child, StructureChange::ChildAdded, nullptr, 0);
    child->Release();
    return;
  }
  std::array<int, 2> gone = RuntimeIdOf(item.id);
  core_.RaiseStructureChangedEvent(this, StructureChange::ChildRemoved, gone.data(),
                                   static_cast<int>(gone.size()));
}

}  // namespace win32
