#include "ShellLink.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace winetest {
namespace {

// The parts of the shell link binary format read here: the 76-byte header, the item id list,
// the link info and the counted UTF-16 strings after it.
constexpr std::uint32_t HeaderSize = 0x4C;
constexpr std::uint32_t HasTargetIdList = 0x01;
constexpr std::uint32_t HasLinkInfo = 0x02;
constexpr std::uint32_t IsUnicode = 0x80;
// The strings, in the order they are stored, each there when its flag is set.
constexpr std::uint32_t HasName = 0x04;
constexpr std::uint32_t HasRelativePath = 0x08;
constexpr std::uint32_t HasWorkingDirectory = 0x10;
constexpr std::uint32_t HasArguments = 0x20;
constexpr std::uint32_t HasIconLocation = 0x40;

class Reader {
 public:
  explicit Reader(std::vector<unsigned char> bytes) : bytes_(std::move(bytes)) {}
  bool Has(std::size_t at, std::size_t size) const { return at + size <= bytes_.size(); }
  std::uint32_t U16(std::size_t at) const { return bytes_[at] | bytes_[at + 1] << 8; }
  std::uint32_t U32(std::size_t at) const { return U16(at) | U16(at + 2) << 16; }
  // A NUL-terminated 8-bit string.
  std::string Narrow(std::size_t at) const {
    std::string text;
    while (at < bytes_.size() && bytes_[at] != 0) text += static_cast<char>(bytes_[at++]);
    return text;
  }
  // `count` UTF-16 units; trailing NULs, which some writers count, are dropped.
  std::string Wide(std::size_t at, std::size_t count) const {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint32_t unit = U16(at + 2 * i);
      text += unit < 0x80 ? static_cast<char>(unit) : '?';
    }
    while (!text.empty() && text.back() == '\0') text.pop_back();
    return text;
  }

 private:
  std::vector<unsigned char> bytes_;
};

}  // namespace

std::optional<ShellLink> ReadShellLink(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  const Reader link(std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {}));
  if (!link.Has(0, HeaderSize) || link.U32(0) != HeaderSize) return std::nullopt;
  const std::uint32_t flags = link.U32(0x14);
  ShellLink result;
  result.iconIndex = static_cast<std::int32_t>(link.U32(0x38));

  std::size_t at = HeaderSize;
  if (flags & HasTargetIdList) {
    if (!link.Has(at, 2)) return std::nullopt;
    at += 2 + link.U16(at);
  }
  if (flags & HasLinkInfo) {
    if (!link.Has(at, 0x1C)) return std::nullopt;
    const std::uint32_t size = link.U32(at);
    result.target = link.Narrow(at + link.U32(at + 0x10));  // the local base path
    at += size;
  }
  if (!(flags & IsUnicode)) return std::nullopt;
  for (const std::uint32_t kind :
       {HasName, HasRelativePath, HasWorkingDirectory, HasArguments, HasIconLocation}) {
    if (!(flags & kind)) continue;
    if (!link.Has(at, 2)) return std::nullopt;
    const std::size_t count = link.U16(at);
    if (!link.Has(at + 2, 2 * count)) return std::nullopt;
    const std::string text = link.Wide(at + 2, count);
    if (kind == HasWorkingDirectory) result.workingDirectory = text;
    if (kind == HasIconLocation) result.iconLocation = text;
    at += 2 + 2 * count;
  }
  return result;
}

}  // namespace winetest
