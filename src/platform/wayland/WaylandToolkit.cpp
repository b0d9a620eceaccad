/*
 * Checks the connection for a layer shell before a toolkit is built around it.
 */
#include "platform/wayland/WaylandToolkit.h"

#include "platform/posix/PosixToolkit.h"
#include "platform/wayland/WaylandDriver.h"

namespace wayland {

WaylandStart NewWaylandToolkit(const toolkit::AppInfo& app) {
  auto connection = WaylandConnection::Open(app);
  if (connection == nullptr) return {};
  if (connection->LayerShell() == nullptr) return {.toolkit = nullptr, .noLayerShell = true};
  auto toolkit = posix::NewPosixToolkit(app, [&](const toolkit::AppInfo&) {
    // Moves the connection out of the enclosing function's local, so this can make one driver
    // only, before that function returns.
    return std::make_unique<WaylandDriver>(std::move(connection));
  });
  return {.toolkit = std::move(toolkit), .noLayerShell = false};
}

}  // namespace wayland
