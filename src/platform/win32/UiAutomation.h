#pragma once

// The one place the Win32 driver declares UI Automation: the system's headers, and what
// mingw-w64 10 leaves out of them, with the values Microsoft documents. uiautomationcore.dll is
// loaded by name when the first client asks for the strip's elements, so that a desktop without
// assistive technology never maps it.
#include "platform/win32/Windows.h"

#include <ole2.h>
// Not <uiautomation.h>: its uiautomationcoreapi.h names a parameter `new`, which C++ refuses,
// and the calls are loaded by name anyway.
#include <uiautomationclient.h>
#include <uiautomationcore.h>

#include <functional>
#include <optional>

#ifndef __IInvokeProvider_INTERFACE_DEFINED__
#define __IInvokeProvider_INTERFACE_DEFINED__
MIDL_INTERFACE("54fcb24b-e18e-47a2-b4d3-eccbe77599a2")
IInvokeProvider : public IUnknown {
 public:
  virtual HRESULT STDMETHODCALLTYPE Invoke() = 0;
};
__CRT_UUID_DECL(IInvokeProvider, 0x54fcb24b, 0xe18e, 0x47a2, 0xb4, 0xd3, 0xec, 0xcb, 0xe7, 0x75,
                0x99, 0xa2)
#endif

namespace win32 {

// What a client sends as WM_GETOBJECT's object id for a window's UI Automation root
// (UiaRootObjectId).
constexpr LONG RootObjectId = -25;
// Put first in an element's runtime id, which the host provider then completes
// (UiaAppendRuntimeId).
constexpr int AppendRuntimeId = 3;
// UIA_E_ELEMENTNOTENABLED and UIA_E_ELEMENTNOTAVAILABLE.
constexpr HRESULT ElementNotEnabled = static_cast<HRESULT>(0x80040200);
constexpr HRESULT ElementNotAvailable = static_cast<HRESULT>(0x80040201);

// What StructureChanged tells (StructureChangeType_ChildAdded and _ChildRemoved).
enum class StructureChange : int { ChildAdded = 0, ChildRemoved = 1 };

// Control types (UIA_ButtonControlTypeId and its kin); the property and pattern ids come with
// the system's uiautomationclient.h.
constexpr int ButtonControlType = 50000;
constexpr int TextControlType = 50020;
constexpr int WindowControlType = 50032;

// The calls the providers make: uiautomationcore's, and oleaut32's for the strings and arrays
// they answer in, which is loaded with it (linked, it would bring COM into every start).
struct UiaCore {
  LRESULT(WINAPI* ReturnRawElementProvider)
  (::HWND window, WPARAM wParam, LPARAM lParam, IRawElementProviderSimple* provider) = nullptr;
  HRESULT(WINAPI* HostProviderFromHwnd)(::HWND window, IRawElementProviderSimple** host) = nullptr;
  HRESULT(WINAPI* RaiseAutomationPropertyChangedEvent)
  (IRawElementProviderSimple* provider, PROPERTYID property, VARIANT before, VARIANT now) = nullptr;
  HRESULT(WINAPI* RaiseStructureChangedEvent)
  (IRawElementProviderSimple* provider, StructureChange change, int* runtimeId,
   int runtimeIdLength) = nullptr;
  BOOL(WINAPI* ClientsAreListening)() = nullptr;
  BSTR(WINAPI* SysAllocString)(const OLECHAR* text) = nullptr;
  void(WINAPI* SysFreeString)(BSTR text) = nullptr;
  SAFEARRAY*(WINAPI* SafeArrayCreateVector)(VARTYPE type, LONG lowest, ULONG count) = nullptr;
  HRESULT(WINAPI* SafeArrayPutElement)(SAFEARRAY* array, LONG* at, void* value) = nullptr;
};

// The system's uiautomationcore.dll and oleaut32.dll, loaded and kept for the rest of the run;
// none where either cannot be loaded or lacks a call.
std::optional<UiaCore> LoadUiaCore();
using UiaLoader = std::function<std::optional<UiaCore>()>;

}  // namespace win32
