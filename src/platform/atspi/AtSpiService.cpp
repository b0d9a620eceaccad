#include "platform/atspi/AtSpiService.h"

#include <sys/stat.h>

#include <cstdlib>

namespace atspi {

namespace {

// The session bus as its clients find it: the address the session exports, or the user's bus
// socket. Never libdbus's own fallback, which would start a bus of its own on X11.
std::string SessionBusAddress() {
  if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS")) return address;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime == nullptr) return {};
  const std::string socket = std::string(runtime) + "/bus";
  struct stat found {};
  if (stat(socket.c_str(), &found) != 0 || !S_ISSOCK(found.st_mode)) return {};
  return "unix:path=" + socket;
}

}  // namespace

AtSpiService::AtSpiService(const toolkit::AppInfo& app, posix::PollWait& wait)
    : status_([this] {
        bridge_.Serve(status_.Wanted() ? status_.BusAddress() : std::string(), userBus_.empty());
      }),
      bridge_(app) {
  wait.Add(status_.Source());
  wait.Add(bridge_.Probe());
  wait.Add(bridge_);
  if (const char* off = std::getenv("NO_AT_BRIDGE"); off != nullptr && std::atoi(off) == 1) return;
  if (const char* bus = std::getenv("AT_SPI_BUS_ADDRESS")) userBus_ = bus;
  const std::string session = SessionBusAddress();
  if (!session.empty() && status_.Start(session, userBus_)) return;
  if (!userBus_.empty()) bridge_.Serve(userBus_, false);
}

}  // namespace atspi
