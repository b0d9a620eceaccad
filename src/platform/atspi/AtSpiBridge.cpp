#include "platform/atspi/AtSpiBridge.h"

#include <dlfcn.h>

#include <cstdlib>

namespace atspi {

namespace {

using BridgeInit = int (*)(gint*, gchar***);
using BridgeCleanup = void (*)();
using BusOfBridge = DBusConnection* (*)();

// ATK asks its utility class for the root and the toolkit's name: the process has one of each.
AtkObject* servedRoot = nullptr;
const std::string* servedVersion = nullptr;

AtkObject* ServedRoot() {
  return servedRoot;
}
const gchar* ToolkitName() {
  return "peekstrip";
}
const gchar* ToolkitVersion() {
  return servedVersion->c_str();
}

template <typename Function>
Function Find(void* library, const char* name) {
  return library != nullptr ? reinterpret_cast<Function>(dlsym(library, name)) : nullptr;
}

}  // namespace

AtSpiBridge::AtSpiBridge(const toolkit::AppInfo& app)
    : version_(std::to_string(app.major) + "." + std::to_string(app.minor) + "." +
               std::to_string(app.revision)),
      objects_(app.exeName) {}

AtSpiBridge::~AtSpiBridge() {
  Serve(false);
}

int AtSpiBridge::AddSources(std::vector<pollfd>& sources) {
  // Started at the first wait, after the first frame has gone to the platform, so the window
  // does not wait for the session bus to answer.
  if (!watching_) {
    watching_ = true;
    status_.Start();
  }
  const int status = status_.Fd();
  statusPolled_ = status >= 0;
  if (statusPolled_) sources.push_back({status, POLLIN, 0});
  const int timeout = mainContext_.Prepare(sources);
  if (!status_.Pending()) return timeout;
  status_.Readable();
  return 0;
}

void AtSpiBridge::Polled(std::span<const pollfd> polled) {
  if (statusPolled_) {
    if (polled.front().revents != 0) status_.Readable();
    polled = polled.subspan(1);
  }
  mainContext_.Check(polled);
}

void AtSpiBridge::Dispatch(toolkit::DriverEvents& events) {
  if (status_.Dispatch()) {
    // A new accessibility bus (the service started again) is served afresh.
    Serve(false);
    Serve(status_.Wanted());
    // A resting strip writes its readouts again for a reader who came, or stops for one who went.
    events.EventArrived();
  }
  mainContext_.Dispatch();
  const std::vector<std::size_t> invocations = objects_.TakeInvocations();
  if (invocations.empty()) return;
  // The client has its answer before the action runs, which may end the program.
  if (auto bus = Find<BusOfBridge>(library_, "atspi_get_a11y_bus")) {
    if (DBusConnection* connection = bus()) dbus_connection_flush(connection);
  }
  for (const std::size_t item : invocations) {
    events.EventArrived();
    events.Invoked(item);
  }
}

void AtSpiBridge::Serve(bool on) {
  if (on == !servedBus_.empty()) return;
  if (!on) {
    objects_.Listen(false);
    if (auto cleanup = Find<BridgeCleanup>(library_, "atk_bridge_adaptor_cleanup")) cleanup();
    mainContext_.Stop();
    servedBus_.clear();
    return;
  }
  // Loaded once and kept: the types it registers with GLib cannot be unloaded.
  if (library_ == nullptr) library_ = dlopen("libatk-bridge-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
  const auto init = Find<BridgeInit>(library_, "atk_bridge_adaptor_init");
  if (init == nullptr) return;
  servedRoot = objects_.Root();
  servedVersion = &version_;
  auto* util = static_cast<AtkUtilClass*>(g_type_class_ref(ATK_TYPE_UTIL));
  util->get_root = ServedRoot;
  util->get_toolkit_name = ToolkitName;
  util->get_toolkit_version = ToolkitVersion;
  // The bus the session names, not one an X server's root window may still name from before.
  setenv("AT_SPI_BUS_ADDRESS", status_.BusAddress().c_str(), 1);
  mainContext_.Start();
  if (init(nullptr, nullptr) != 0) {
    mainContext_.Stop();
    return;
  }
  servedBus_ = status_.BusAddress();
  objects_.Listen(true);
}

}  // namespace atspi
