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
  HMODULE library = LoadLibraryW(L"uiautomationcore.dll");
  if (library == nullptr) return std::nullopt;
  UiaCore core;
  if (Take(library, "UiaReturnRawElementProvider", core.ReturnRawElementProvider) &&
      Take(library, "UiaHostProviderFromHwnd", core.HostProviderFromHwnd) &&
      Take(library, "UiaRaiseAutomationPropertyChangedEvent",
           core.RaiseAutomationPropertyChangedEvent) &&
      Take(library, "UiaClientsAreListening", core.ClientsAreListening)) {
    return core;
  }
  FreeLibrary(library);
  return std::nullopt;
}

}  // namespace win32
