#include "platform/wayland/WaylandGeometry.h"

namespace wayland {
namespace {

constexpr double BaseDpi = 96;

}  // namespace

double DotsPerInch(DeviceScale scale) {
  return BaseDpi * scale.per120 / 120.0;
}

}  // namespace wayland
