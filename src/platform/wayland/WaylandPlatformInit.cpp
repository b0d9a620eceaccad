#include "platform/wayland/WaylandPlatformInit.h"

#include "platform/wayland/WaylandToolkit.h"

namespace wayland {

std::unique_ptr<toolkit::Toolkit> CreateWaylandToolkit(const toolkit::AppInfo& app) {
  auto connection = WaylandConnection::Open(app);
  if (connection == nullptr) return nullptr;
  return std::make_unique<WaylandToolkit>(app, std::move(connection));
}

}  // namespace wayland
