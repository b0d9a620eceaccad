#pragma once

#include <cstddef>
#include <functional>

#include "platform/win32/UiAutomation.h"
#include "toolkit/kit/AccessibleTree.h"

namespace win32 {

// What a provider sends the form's window to have its work done on the UI thread: lParam is a
// std::function<void()>* that the window's procedure calls, and wParam this process's
// ProviderCallToken. Any program can send the window WM_APP + 1 (a broadcast does), so a message
// without the token is no call and its lParam is never followed.
constexpr UINT ProviderCallMessage = WM_APP + 1;
WPARAM ProviderCallToken();

// A form's window as UI Automation sees it: the fragment root, hosted by the window's own
// provider, whose children are the tree's items, each an element bound to its control and made
// afresh whenever a client reaches one.
// UI Automation calls providers on threads of its own (Wine's too, on which a provider that asks
// for COM threading deadlocks as soon as a client reaches a child); every call that reads the
// tree is carried over to the UI thread by a message sent to the window, which that thread takes
// only while it waits for messages. So the tree is read on its own thread, unlocked. It outlives
// the window while clients hold it: once the window is gone or Disconnect has run, every call says
// the element is gone.
class WindowProvider final : public IRawElementProviderSimple,
                             public IRawElementProviderFragment,
                             public IRawElementProviderFragmentRoot,
                             public toolkit::AccessibleListener {
 public:
  // `invoke` is told a control's action (by its place in the layout) on the UI thread, to be
  // taken once the client has had its answer.
  WindowProvider(const UiaCore& core, ::HWND window, toolkit::AccessibleTree& tree,
                 std::function<void(std::size_t)> invoke);
  WindowProvider(const WindowProvider&) = delete;
  WindowProvider& operator=(const WindowProvider&) = delete;

  // On the UI thread, before the tree goes: clients learn nothing more of it.
  void Disconnect();
  // On the UI thread: name changes are raised only while some client listens for events; the
  // tree then tells of them, and no longer once none does.
  void FollowClients();

  // Runs `work` on the UI thread with the tree, which is there; ElementNotAvailable once it is
  // gone.
  HRESULT WithTree(const std::function<HRESULT(toolkit::AccessibleTree& tree)>& work);
  // On the UI thread.
  void Invoke(std::size_t item) const { invoke_(item); }
  const UiaCore& Core() const { return core_; }
  // The element of the control at `id` in the layout, with one reference for the caller.
  IRawElementProviderSimple* Item(std::size_t id);

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  // IRawElementProviderSimple
  HRESULT STDMETHODCALLTYPE get_ProviderOptions(ProviderOptions* options) override;
  HRESULT STDMETHODCALLTYPE GetPatternProvider(PATTERNID pattern, IUnknown** provider) override;
  HRESULT STDMETHODCALLTYPE GetPropertyValue(PROPERTYID property, VARIANT* value) override;
  HRESULT STDMETHODCALLTYPE get_HostRawElementProvider(IRawElementProviderSimple** host) override;

  // IRawElementProviderFragment
  HRESULT STDMETHODCALLTYPE Navigate(NavigateDirection direction,
                                     IRawElementProviderFragment** found) override;
  HRESULT STDMETHODCALLTYPE GetRuntimeId(SAFEARRAY** id) override;
  HRESULT STDMETHODCALLTYPE get_BoundingRectangle(UiaRect* box) override;
  HRESULT STDMETHODCALLTYPE GetEmbeddedFragmentRoots(SAFEARRAY** roots) override;
  HRESULT STDMETHODCALLTYPE SetFocus() override;
  HRESULT STDMETHODCALLTYPE get_FragmentRoot(IRawElementProviderFragmentRoot** root) override;

  // IRawElementProviderFragmentRoot
  HRESULT STDMETHODCALLTYPE ElementProviderFromPoint(double x, double y,
                                                     IRawElementProviderFragment** found) override;
  HRESULT STDMETHODCALLTYPE GetFocus(IRawElementProviderFragment** focused) override;

  // toolkit::AccessibleListener: a readout's new text is its new name, and a control shown or
  // hidden changes the window's structure.
  void TextChanged(const toolkit::AccessibleItem& item, std::string_view before) override;
  void ItemsChanged(std::size_t index, const toolkit::AccessibleItem& item, bool added) override;

 private:
  ~WindowProvider() = default;

  const UiaCore core_;
  const ::HWND window_;
  toolkit::AccessibleTree* tree_;  // read and written on the UI thread only
  std::function<void(std::size_t)> invoke_;
  LONG references_ = 1;  // taken and dropped on any thread
};

}  // namespace win32
