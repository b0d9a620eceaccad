/*
 * Turns a scale in 120ths into twips per pixel: 180 gives 1440 / 144 = 10.
 */
#include "platform/wayland/WaylandGeometry.h"

namespace wayland {
namespace {

constexpr double TwipsPerInch = 1440;
constexpr double BaseDpi = 96;

}  // namespace

float TwipsPerPixel(DeviceScale scale) {
  return static_cast<float>(TwipsPerInch / (BaseDpi * scale.per120 / 120.0));
}

}  // namespace wayland
