#include "platform/win32/UiAutomation.h"

namespace win32 {
namespace {

template <typename Call>
bool Take(HMODULE library, const char* name, Call& call) {
  call = reinterpret_cast<Call>(reinterpret_cast<void*>(GetProcAddress(library, name)));
  return call != nullptr;
}

// The runtime serves readers from a thread of its own in the process's multithreaded apartment,
// which the thread leaves once the last reader lets go of the strip's elements. Held for the run,
// the apartment outlives those threads: Wine 8 tears it down under the thread the next reader
// starts, and that thread and every reader after it then hang.
void HoldMultithreadedApartment() {
  HMODULE ole = LoadLibraryW(L"ole32.dll");
  HRESULT(WINAPI * increment)(CO_MTA_USAGE_COOKIE*) = nullptr;
  CO_MTA_USAGE_COOKIE held = nullptr;
  if (ole != nullptr && Take(ole, "CoIncrementMTAUsage", increment)) increment(&held);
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
    HoldMultithreadedApartment();
    return core;
  }
  if (uia != nullptr) FreeLibrary(uia);
  if (oleaut != nullptr) FreeLibrary(oleaut);
  return std::nullopt;
}

}  // namespace win32
