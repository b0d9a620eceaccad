#include "platform/win32/UiaProviders.h"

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

// The fragment interface of `simple`, taking over the one reference it comes with.
IRawElementProviderFragment* AsFragment(IRawElementProviderSimple* simple) {
  IRawElementProviderFragment* fragment = nullptr;
  simple->QueryInterface(IID_IRawElementProviderFragment, reinterpret_cast<void**>(&fragment));
  simple->Release();
  return fragment;
}

// One control of the window, found in its window's tree by its place in the tab order on each
// call.
class ItemProvider final : public IRawElementProviderSimple,
                           public IRawElementProviderFragment,
                           public IInvokeProvider {
 public:
  ItemProvider(WindowProvider& window, std::size_t index) : window_(window), index_(index) {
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
    return WithItem([&](const AccessibleItem& item, const std::vector<AccessibleItem>&) {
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
    return WithItem([&](const AccessibleItem& item, const std::vector<AccessibleItem>&) {
      const bool button = item.role == AccessibleRole::PushButton;
      switch (property) {
        case UIA_ControlTypePropertyId:
          Number(value, button ? ButtonControlType : TextControlType);
          return S_OK;
        case UIA_NamePropertyId:
          return Text(window_.Core(), value, item.text);
        case UIA_AutomationIdPropertyId:
          return Text(window_.Core(), value, item.control->Name());
        case UIA_IsKeyboardFocusablePropertyId:
          Truth(value, item.focusable);
          return S_OK;
        case UIA_HasKeyboardFocusPropertyId:
          // The strip's window is never activated.
          Truth(value, false);
          return S_OK;
        case UIA_IsEnabledPropertyId:
          Truth(value, !button || item.focusable);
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
    return WithItem([&](const AccessibleItem&, const std::vector<AccessibleItem>& items) {
      switch (direction) {
        case NavigateDirection_Parent:
          *found = static_cast<IRawElementProviderFragment*>(&window_);
          window_.AddRef();
          break;
        case NavigateDirection_NextSibling:
          if (index_ + 1 < items.size()) *found = AsFragment(window_.Item(index_ + 1));
          break;
        case NavigateDirection_PreviousSibling:
          if (index_ > 0) *found = AsFragment(window_.Item(index_ - 1));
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
    return WithItem([&](const AccessibleItem&, const std::vector<AccessibleItem>&) {
      // Unique within the window, whose host provider puts its own in front.
      LONG parts[] = {AppendRuntimeId, static_cast<LONG>(index_)};
      const UiaCore& core = window_.Core();
      *id = core.SafeArrayCreateVector(VT_I4, 0, 2);
      if (*id == nullptr) return E_OUTOFMEMORY;
      for (LONG i = 0; i < 2; ++i) core.SafeArrayPutElement(*id, &i, &parts[i]);
      return S_OK;
    });
  }

  HRESULT STDMETHODCALLTYPE get_BoundingRectangle(UiaRect* box) override {
    if (box == nullptr) return E_POINTER;
    *box = {};
    return WithItem([&](const AccessibleItem& item, const std::vector<AccessibleItem>&) {
      *box = ToUiaRect(item.extents);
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
    return WithItem([&](const AccessibleItem& item, const std::vector<AccessibleItem>&) {
      if (item.role != AccessibleRole::PushButton || !item.focusable) return ElementNotEnabled;
      window_.Invoke(index_);
      return S_OK;
    });
  }

 private:
  ~ItemProvider() { window_.Release(); }

  // Runs `work` on the UI thread with the item as it is now, and the tree's items; none once the
  // tree is gone or has fewer items.
  template <typename Work>
  HRESULT WithItem(const Work& work) {
    return window_.WithTree([&](AccessibleTree& tree) -> HRESULT {
      const std::vector<AccessibleItem> items = tree.Items();
      if (index_ >= items.size()) return ElementNotAvailable;
      return work(items[index_], items);
    });
  }

  WindowProvider& window_;
  const std::size_t index_;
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

IRawElementProviderSimple* WindowProvider::Item(std::size_t index) {
  return new ItemProvider(*this, index);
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
    const std::size_t count = tree.Items().size();
    if (count == 0) return S_OK;
    if (direction == NavigateDirection_FirstChild) *found = AsFragment(Item(0));
    if (direction == NavigateDirection_LastChild) *found = AsFragment(Item(count - 1));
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
    const std::vector<AccessibleItem> items = tree.Items();
    for (std::size_t i = 0; i < items.size(); ++i) {
      const toolkit::PixelRect& box = items[i].extents;
      if (x >= box.x && x < box.x + box.width && y >= box.y && y < box.y + box.height) {
        *found = AsFragment(Item(i));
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

void WindowProvider::TextChanged(std::size_t index, std::string_view before) {
  IRawElementProviderSimple* item = Item(index);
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

}  // namespace win32
