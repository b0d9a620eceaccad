#include "platform/win32/UiAutomation.h"

namespace win32 {
namespace {

template <typename Call>
bool Take(HMODULE library, const char* name, Call& call) {
  call = reinterpret_cast<Call>(reinterpret_cast<void*>(GetProcAddress(library, name)));
  return call != nullptr;
}

}  // namespace

std::optional<UiaCore> LoadUiaCore() {
  HMODULE uia = LoadLibraryW(L"uiautomationcore.dll");
  HMODULE oleaut = LoadLibraryW(L"oleaut32.dll");
  UiaCore core;
  if (uia != nullptr && oleaut != nullptr &&
      Take(uia, "UiaReturnRawElementProvider", core.ReturnRawElementProvider) &&
      Take(uia, "UiaHostProviderFromHwnd", core.HostProviderFromHwnd) &&
      Take(uia, "UiaRaiseAutomationPropertyChangedEvent",
           core.RaiseAutomationPropertyChangedEvent) &&
      Take(uia, "UiaRaiseStructureChangedEvent", core.RaiseStructureChangedEvent) &&
      Take(uia, "UiaClientsAreListening", core.ClientsAreListening) &&
      Take(oleaut, "SysAllocString", core.SysAllocString) &&
      Take(oleaut, "SysFreeString", core.SysFreeString) &&
      Take(oleaut, "SafeArrayCreateVector", core.SafeArrayCreateVector) &&
      Take(oleaut, "SafeArrayPutElement", core.SafeArrayPutElement)) {
    return core;
  }
  if (uia != nullptr) FreeLibrary(uia);
  if (oleaut != nullptr) FreeLibrary(oleaut);
  return std::nullopt;
}

}  // namespace win32
