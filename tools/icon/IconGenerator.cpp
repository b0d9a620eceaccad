// Writes the program's icon files from its XPM sources: the Windows icon group, the PNGs of the
// hicolor theme and the ARGB header for the X11 window icon. Run by the generate script beside
// it; the outputs are committed, so a build needs neither this tool nor any image library.
//
// Usage: IconGenerator SOURCEDIR OUTDIR

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// One indexed image, as its XPM source gives it.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> palette;  // 0xAARRGGBB; a transparent entry is 0
  std::vector<std::uint8_t> pixels;    // palette indices, rows from the top

  std::uint32_t Argb(int x, int y) const { return palette[pixels[y * width + x]]; }
  bool Transparent(int x, int y) const { return Argb(x, y) >> 24 == 0; }
};

// The sources, in the order the icon group lists them.
struct Source {
  const char* file;
  int bitCount;  // the depth of its entry in the icon group
};
constexpr std::array<Source, 3> Sources{{
    {"peekstrip-32x32-2.xpm", 1},
    {"peekstrip-32x32-16.xpm", 4},
    {"peekstrip-16x16-16.xpm", 4},
}};
// The full-colour images, smallest first, for the PNGs and the window icon.
constexpr std::array<std::size_t, 2> ColourImages{2, 1};

[[noreturn]] void Fail(const std::string& what) {
  throw std::runtime_error(what);
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) Fail("cannot read " + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The quoted strings of an XPM file, in order; XPM keeps everything that matters in them.
std::vector<std::string> QuotedStrings(const std::string& text) {
  std::vector<std::string> strings;
  std::size_t at = 0;
  while ((at = text.find('"', at)) != std::string::npos) {
    const std::size_t end = text.find('"', at + 1);
    if (end == std::string::npos) Fail("unterminated string");
    strings.push_back(text.substr(at + 1, end - at - 1));
    at = end + 1;
  }
  return strings;
}

std::uint32_t ParseColour(const std::string& value, const std::string& path) {
  if (value == "None") return 0;
  if (value.size() != 7 || value[0] != '#') Fail(path + ": colours must be None or #RRGGBB");
  return 0xFF000000u | static_cast<std::uint32_t>(std::stoul(value.substr(1), nullptr, 16));
}

Image ReadXpm(const std::string& path) {
  const std::vector<std::string> strings = QuotedStrings(ReadText(path));
  if (strings.empty()) Fail(path + ": no XPM values");
  Image image;
  int colours = 0;
  int charsPerPixel = 0;
  std::istringstream values(strings[0]);
  if (!(values >> image.width >> image.height >> colours >> charsPerPixel) || charsPerPixel != 1)
    Fail(path + ": expected width, height, colours and one character per pixel");
  if (strings.size() != static_cast<std::size_t>(1 + colours + image.height))
    Fail(path + ": wrong number of colour and pixel rows");

  std::map<char, std::uint8_t> indexOf;
  for (int i = 1; i <= colours; ++i) {
    const std::string& line = strings[i];
    const std::size_t visual = line.find(" c ", 1);
    if (visual == std::string::npos) Fail(path + ": colour without a c value: " + line);
    std::istringstream value(line.substr(visual + 3));
    std::string colour;
    value >> colour;
    indexOf[line[0]] = static_cast<std::uint8_t>(image.palette.size());
    image.palette.push_back(ParseColour(colour, path));
  }
  for (int y = 0; y < image.height; ++y) {
    const std::string& row = strings[1 + colours + y];
    if (static_cast<int>(row.size()) != image.width) Fail(path + ": a row of the wrong width");
    for (char key : row) {
      if (!indexOf.contains(key)) Fail(path + ": pixel of an undefined colour");
      image.pixels.push_back(indexOf[key]);
    }
  }
  return image;
}

void Put16(Bytes& out, unsigned value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}
void Put32(Bytes& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}
void Put32BigEndian(Bytes& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// The palette of an icon entry and, for each colour of the image, its index there. Where the
// mask is set the screen is XORed with the colour bits, so transparent pixels are black, an
// entry shared with opaque black.
struct IconPalette {
  std::vector<std::uint32_t> colours;  // 0xRRGGBB
  std::vector<unsigned> indexOf;       // by the image's palette index
};

IconPalette MakeIconPalette(const Image& image) {
  IconPalette palette;
  const auto add = [&palette](std::uint32_t rgb) {
    for (std::size_t i = 0; i < palette.colours.size(); ++i)
      if (palette.colours[i] == rgb) return static_cast<unsigned>(i);
    palette.colours.push_back(rgb);
    return static_cast<unsigned>(palette.colours.size() - 1);
  };
  for (std::uint32_t argb : image.palette)
    palette.indexOf.push_back(argb >> 24 == 0 ? add(0) : add(argb & 0xFFFFFF));
  return palette;
}

// One icon entry: a BMP info header of twice the height (colour rows, then mask rows), the
// palette, the colour bits and the AND mask, rows from the bottom, each padded to 32 bits.
Bytes IconImage(const Image& image, int bitCount) {
  const IconPalette palette = MakeIconPalette(image);
  const std::size_t paletteSize = std::size_t{1} << bitCount;
  if (palette.colours.size() > paletteSize) Fail("more colours than the icon entry's depth holds");

  const int colourStride = (image.width * bitCount + 31) / 32 * 4;
  const int maskStride = (image.width + 31) / 32 * 4;
  Bytes out;
  Put32(out, 40);
  Put32(out, static_cast<std::uint32_t>(image.width));
  Put32(out, static_cast<std::uint32_t>(image.height * 2));
  Put16(out, 1);
  Put16(out, static_cast<unsigned>(bitCount));
  Put32(out, 0);  // no compression
  Put32(out, static_cast<std::uint32_t>((colourStride + maskStride) * image.height));
  for (int i = 0; i < 4; ++i) Put32(out, 0);  // resolution and colour counts: the defaults
  for (std::size_t i = 0; i < paletteSize; ++i)
    Put32(out, i < palette.colours.size() ? palette.colours[i] : 0);

  for (int y = image.height - 1; y >= 0; --y) {
    Bytes row(static_cast<std::size_t>(colourStride));
    for (int x = 0; x < image.width; ++x) {
      const unsigned colour = palette.indexOf[image.pixels[y * image.width + x]];
      const int bit = x * bitCount;
      row[bit / 8] |= static_cast<std::uint8_t>(colour << (8 - bitCount - bit % 8));
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  for (int y = image.height - 1; y >= 0; --y) {
    Bytes row(static_cast<std::size_t>(maskStride));
    for (int x = 0; x < image.width; ++x)
      if (image.Transparent(x, y)) row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

Bytes IconGroup(const std::vector<Image>& images) {
  std::vector<Bytes> entries;
  for (std::size_t i = 0; i < images.size(); ++i)
    entries.push_back(IconImage(images[i], Sources[i].bitCount));
  Bytes out;
  Put16(out, 0);  // reserved
  Put16(out, 1);  // an icon, not a cursor
  Put16(out, static_cast<unsigned>(images.size()));
  std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
  for (std::size_t i = 0; i < images.size(); ++i) {
    out.push_back(static_cast<std::uint8_t>(images[i].width));
    out.push_back(static_cast<std::uint8_t>(images[i].height));
    out.push_back(static_cast<std::uint8_t>(1 << Sources[i].bitCount));  // colours in the palette
    out.push_back(0);
    Put16(out, 1);  // planes
    Put16(out, static_cast<unsigned>(Sources[i].bitCount));
    Put32(out, static_cast<std::uint32_t>(entries[i].size()));
    Put32(out, offset);
    offset += static_cast<std::uint32_t>(entries[i].size());
  }
  for (const Bytes& entry : entries) out.insert(out.end(), entry.begin(), entry.end());
  return out;
}

std::uint32_t Crc32(const Bytes& data, std::size_t from) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = from; i < data.size(); ++i) {
    crc ^= data[i];
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

void PutChunk(Bytes& png, const char* type, const Bytes& data) {
  Put32BigEndian(png, static_cast<std::uint32_t>(data.size()));
  const std::size_t typeAt = png.size();
  png.insert(png.end(), type, type + 4);
  png.insert(png.end(), data.begin(), data.end());
  Put32BigEndian(png, Crc32(png, typeAt));
}

// A zlib stream of stored (uncompressed) blocks: a few kilobytes at most, and no deflate code.
Bytes StoredZlib(const Bytes& data) {
  Bytes out{0x78, 0x01};
  std::size_t at = 0;
  do {
    const std::size_t length = std::min<std::size_t>(data.size() - at, 0xFFFF);
    out.push_back(at + length == data.size() ? 1 : 0);  // last block?
    Put16(out, static_cast<unsigned>(length));
    Put16(out, static_cast<unsigned>(~length & 0xFFFF));
    out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
               data.begin() + static_cast<std::ptrdiff_t>(at + length));
    at += length;
  } while (at < data.size());
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t byte : data) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  Put32BigEndian(out, b << 16 | a);
  return out;
}

// An 8-bit RGBA PNG, every row unfiltered.
Bytes Png(const Image& image) {
  Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes header;
  Put32BigEndian(header, static_cast<std::uint32_t>(image.width));
  Put32BigEndian(header, static_cast<std::uint32_t>(image.height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // depth, RGBA, deflate, adaptive, no interlace
  PutChunk(png, "IHDR", header);
  Bytes rows;
  for (int y = 0; y < image.height; ++y) {
    rows.push_back(0);
    for (int x = 0; x < image.width; ++x) {
      const std::uint32_t argb = image.Argb(x, y);
      rows.insert(rows.end(),
                  {static_cast<std::uint8_t>(argb >> 16), static_cast<std::uint8_t>(argb >> 8),
                   static_cast<std::uint8_t>(argb), static_cast<std::uint8_t>(argb >> 24)});
    }
  }
  PutChunk(png, "IDAT", StoredZlib(rows));
  PutChunk(png, "IEND", {});
  return png;
}

std::string WindowIconHeader(const std::vector<Image>& images) {
  std::string text =
      "#pragma once\n\n"
      "// Generated by tools/icon/generate from the XPM sources beside it.\n\n"
      "#include <cstdint>\n\n"
      "namespace resources {\n\n"
      "// The window icon in the layout of _NET_WM_ICON: for each image its width, its height,\n"
      "// then its pixels as 0xAARRGGBB, rows from the top.\n"
      "inline constexpr std::uint32_t WindowIcon[] = {\n";
  char number[16];
  for (std::size_t index : ColourImages) {
    const Image& image = images[index];
    std::snprintf(number, sizeof number, "%d, %d,", image.width, image.height);
    text += "    " + std::string(number) + "\n";
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        std::snprintf(number, sizeof number, "0x%08X,", image.Argb(x, y));
        text += (x % 8 == 0 ? "    " : " ") + std::string(number) + (x % 8 == 7 ? "\n" : "");
      }
    }
  }
  text += "};\n\n}  // namespace resources\n";
  return text;
}

void Write(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  if (!out.flush()) Fail("cannot write " + path);
}
void Write(const std::string& path, const Bytes& data) {
  Write(path, std::string(data.begin(), data.end()));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: IconGenerator SOURCEDIR OUTDIR\n");
    return 2;
  }
  const std::string sourceDir = argv[1];
  const std::string outDir = argv[2];
  try {
    std::vector<Image> images;
    for (const Source& source : Sources) images.push_back(ReadXpm(sourceDir + "/" + source.file));
    Write(outDir + "/peekstrip.ico", IconGroup(images));
    for (std::size_t index : ColourImages) {
      const Image& image = images[index];
      const std::string size = std::to_string(image.width) + "x" + std::to_string(image.height);
      Write(outDir + "/peekstrip-" + size + ".png", Png(image));
    }
    Write(outDir + "/WindowIcon.h", WindowIconHeader(images));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "IconGenerator: %s\n", error.what());
    return 1;
  }
  return 0;
}
