#include "Screenshot.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace wayland {

desktop::Rgb Screenshot::At(int x, int y) const {
  if (x < left || y < top || x >= left + width || y >= top + height) {
    throw std::out_of_range("pixel outside the screenshot");
  }
  const std::size_t offset = (static_cast<std::size_t>(y - top) * width + (x - left)) * 3;
  return {rgb[offset], rgb[offset + 1], rgb[offset + 2]};
}

Screenshot ReadPpm(const std::string& path, int left, int top) {
  std::ifstream file(path, std::ios::binary);
  std::string magic;
  int maximum = 0;
  Screenshot shot;
  shot.left = left;
  shot.top = top;
  file >> magic >> shot.width >> shot.height >> maximum;
  if (!file || magic != "P6" || maximum != 255) throw std::runtime_error("not a PPM: " + path);
  file.get();  // the one white-space character before the pixels
  shot.rgb.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  if (shot.rgb.size() != static_cast<std::size_t>(shot.width) * shot.height * 3) {
    throw std::runtime_error("short PPM: " + path);
  }
  return shot;
}

}  // namespace wayland
