/*
 * Opens the compositor connection and moves it into a new toolkit once a layer shell is found;
 * without one, the connection is dropped on return.
 */
#include "platform/wayland/WaylandPlatformInit.h"

#include "platform/wayland/WaylandToolkit.h"

namespace wayland {

WaylandStart CreateWaylandToolkit(const toolkit::AppInfo& app) {
  auto connection = WaylandConnection::Open(app);
  if (connection == nullptr) return {};
  if (connection->LayerShell() == nullptr) return {.toolkit = nullptr, .noLayerShell = true};
  return {.toolkit = std::make_unique<WaylandToolkit>(app, std::move(connection)),
          .noLayerShell = false};
}

}  // namespace wayland
