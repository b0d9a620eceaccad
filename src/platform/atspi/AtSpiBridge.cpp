#include "platform/atspi/AtSpiBridge.h"

#include <dlfcn.h>

#include <cstdlib>
#include <utility>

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
  Stop();
}

void AtSpiBridge::Serve(const std::string& address, bool tellBridge) {
  if (address == address_) return;
  Stop();
  address_ = address;
  tellBridge_ = tellBridge;
  if (address_.empty()) return;
  // Its answer only marks the start as due: the bridge starts in this source's own run, not
  // inside the probe's dispatch.
  probe_.Open(
      address_, [this] { answered_ = true; }, nullptr);
}

void AtSpiBridge::Stop() {
  probe_.Close();
  answered_ = false;
  if (!serving_) return;
  objects_.Listen(false);
  listening_ = false;
  if (bridgeBus_ != nullptr) dbus_connection_unref(std::exchange(bridgeBus_, nullptr));
  if (auto cleanup = Find<BridgeCleanup>(library_, "atk_bridge_adaptor_cleanup")) cleanup();
  mainContext_.Stop();
  serving_ = false;
  // The bridge forgets the objects it served, but they keep the paths it gave them, which a
  // bridge started again would not know: the next one serves objects made afresh.
  const bool showing = objects_.Showing();
  objects_.Offer(nullptr);
  objects_.Offer(tree_);
  objects_.Showing(showing);
}

// The one window that remains. atk-bridge opens a connection of its own to the bus and sends
// its Hello with dbus_bus_register, which waits for the answer without a limit, and no public
// call hands it the program's connection instead. That Hello is sent only once the same bus has
// answered the program's own (the probe), a moment before; a bus that stops in that moment
// holds the program until it runs again.
//
// The other calls that could still wait, and why none holds the strip:
// - connect() to a local socket waits only while the bus's queue of connections not yet
//   accepted is full (thousands deep);
// - atk-bridge flushes its answer to the Hello of a client that connects to it directly: the
//   first message on a fresh socket, which takes it at once;
// - atk-bridge's calls that wait for an answer serve embedded sockets and plugs and key-event
//   listeners, which the strip's tree has none of.
// Everything else is sent without waiting: the session bus and the probe are BusConnections
// (Hello and questions with pending answers, no flush, local sockets only); the address reaches
// the bridge through AT_SPI_BUS_ADDRESS, so it asks the session bus nothing (its own GetAddress
// would wait) and reads no X server's root window; its registration, answers and events go
// from GLib's main context in the program's wait, an action's answer with one write that does
// not wait; while its bus takes in nothing, the tree's changes stop becoming events
// (kOutgoingCap); and its clean-up sends its last message without waiting.
void AtSpiBridge::Start() {
  answered_ = false;
  probe_.Close();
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
  // The bus the session names, not one an X server's root window may still name from before;
  // a user's own setting is left as it is.
  if (tellBridge_) setenv("AT_SPI_BUS_ADDRESS", address_.c_str(), 1);
  mainContext_.Start();
  if (init(nullptr, nullptr) != 0) {
    mainContext_.Stop();
    return;
  }
  serving_ = listening_ = true;
  objects_.Listen(true);
  // The one the bridge has just made.
  if (const auto bus = Find<BusOfBridge>(library_, "atspi_get_a11y_bus")) {
    bridgeBus_ = bus();
    if (bridgeBus_ != nullptr) dbus_connection_ref(bridgeBus_);
  }
}

int AtSpiBridge::Prepare(std::vector<pollfd>& watched) {
  if (bridgeBus_ != nullptr) {
    const bool room = dbus_connection_get_outgoing_size(bridgeBus_) <= kOutgoingCap;
    if (room != listening_) {
      listening_ = room;
      objects_.Listen(room);
    }
  }
  const int within = mainContext_.Prepare(watched);
  return answered_ ? 0 : within;
}

bool AtSpiBridge::Check(std::span<const pollfd> polled) {
  return mainContext_.Check(polled) || answered_;
}

void AtSpiBridge::Run(toolkit::DriverEvents& events) {
  if (answered_) {
    Start();
    // A resting strip writes its readouts again for the reader who came.
    if (serving_) events.EventArrived();
  }
  mainContext_.Dispatch();
  const std::vector<std::size_t> invocations = objects_.TakeInvocations();
  if (invocations.empty()) return;
  // The client should have its answer before the action runs, which may end the program: one
  // more write of what waits, as much as the socket takes now.
  if (bridgeBus_ != nullptr) dbus_connection_read_write(bridgeBus_, 0);
  for (const std::size_t item : invocations) {
    events.EventArrived();
    events.Invoked(item);
  }
}

}  // namespace atspi
