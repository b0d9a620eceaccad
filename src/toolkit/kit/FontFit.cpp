#include "toolkit/kit/FontFit.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace toolkit {
namespace {

// Large enough that whole pixels move the ink by a few per cent at most, small enough to lay out
// and draw fast; the search corrects the rest.
constexpr double Reference = 64;
// Fonts are scaled in 64ths of a pixel.
constexpr double Steps = 64;
constexpr double Smallest = 1 / Steps;
// Sizes beyond this are no font's.
constexpr double Largest = 32767;
// A size found from the reference ink is a row or so off at most: a few checks settle it.
constexpr int Checks = 8;

double WholeSteps(double pixels) {
  // A tiny tolerance keeps a size that fills its box exactly from counting as a step short.
  return std::clamp(std::floor(pixels * Steps + 1e-6) / Steps, Smallest, Largest);
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The digits that reach furthest in the font, each way: the widest, the tallest, the deepest,
// and the ones whose ink starts furthest left or ends furthest past the advance. A text with
// digits is measured with all of them made each of these in turn.
std::string ReachingDigits(TextDriver& text, double pixelSize) {
  struct Reach {
    char digit = '0';
    int value = std::numeric_limits<int>::min();
  };
  Reach widest, tallest, deepest, leftmost, rightmost;
  const auto keep = [](Reach& reach, char digit, int value) {
    if (value > reach.value) reach = {digit, value};
  };
  for (char digit = '0'; digit <= '9'; ++digit) {
    const std::string_view one(&digit, 1);
    const int advance = text.MeasureText(one, pixelSize).advance;
    const PixelRect ink = text.MeasureInk(one, pixelSize);
    keep(widest, digit, advance);
    if (ink.Empty()) continue;
    keep(tallest, digit, -ink.y);
    keep(deepest, digit, ink.y + ink.height);
    keep(leftmost, digit, -ink.x);
    keep(rightmost, digit, ink.x + ink.width - advance);
  }
  std::string digits;
  for (const Reach& reach : {widest, tallest, deepest, leftmost, rightmost}) {
    if (digits.find(reach.digit) == std::string::npos) digits += reach.digit;
  }
  return digits;
}

// The texts a control is measured by: each of its texts, once for each of `digits` where it has
// digits, every digit made that one.
std::vector<std::string> Variants(const std::vector<std::string>& texts,
                                  const std::string& digits) {
  std::vector<std::string> variants;
  for (const std::string& text : texts) {
    if (std::none_of(text.begin(), text.end(), IsDigit)) {
      variants.push_back(text);
      continue;
    }
    for (const char digit : digits) {
      std::string variant = text;
      std::replace_if(variant.begin(), variant.end(), IsDigit, digit);
      variants.push_back(std::move(variant));
    }
  }
  std::sort(variants.begin(), variants.end());
  variants.erase(std::unique(variants.begin(), variants.end()), variants.end());
  return variants;
}

// How far a control's texts reach at one size: up and down from the baseline, and across from
// the anchor (the pen for a left-aligned or centred text, the advance's end for a
// right-aligned one).
struct Reach {
  bool inked = false;
  int top = 0;
  int bottom = 0;
  int left = 0;
  int right = 0;

  void Add(const PixelRect& ink) {
    if (!inked) {
      *this = {true, ink.y, ink.y + ink.height, ink.x, ink.x + ink.width};
      return;
    }
    top = std::min(top, ink.y);
    bottom = std::max(bottom, ink.y + ink.height);
    left = std::min(left, ink.x);
    right = std::max(right, ink.x + ink.width);
  }
};

Reach ReachOf(const std::vector<std::string>& variants, Alignment alignment, TextDriver& text,
              double pixelSize) {
  Reach reach;
  for (const std::string& variant : variants) {
    PixelRect ink = text.MeasureInk(variant, pixelSize);
    if (ink.Empty()) continue;
    if (alignment == Alignment::Right) ink.x -= text.MeasureText(variant, pixelSize).advance;
    reach.Add(ink);
  }
  return reach;
}

// The controls of one size and how far their texts reach at the size being tried.
struct Group {
  std::vector<std::size_t> rooms;  // indices into the rooms
  std::vector<Reach> reaches;
  std::vector<Reach> rowReaches;  // each room's row: its own reach, widened by its row's
};

bool SameRow(const TextRoom& a, const TextRoom& b) {
  return a.box.y == b.box.y && a.box.height == b.box.height;
}

void Measure(Group& group, const std::vector<TextRoom>& rooms, TextDriver& text, double pixelSize,
             const std::string& digits) {
  const std::size_t count = group.rooms.size();
  group.reaches.assign(count, {});
  for (std::size_t i = 0; i < count; ++i) {
    const TextRoom& room = rooms[group.rooms[i]];
    group.reaches[i] = ReachOf(Variants(room.texts, digits), room.alignment, text, pixelSize);
  }
  group.rowReaches = group.reaches;
  for (std::size_t i = 0; i < count; ++i) {
    for (std::size_t j = 0; j < count; ++j) {
      const Reach& other = group.reaches[j];
      if (j == i || !other.inked || !SameRow(rooms[group.rooms[i]], rooms[group.rooms[j]])) {
        continue;
      }
      Reach& row = group.rowReaches[i];
      if (!row.inked) {
        row = {true, other.top, other.bottom, 0, 0};
      } else {
        row.top = std::min(row.top, other.top);
        row.bottom = std::max(row.bottom, other.bottom);
      }
    }
  }
}

// How much the texts must shrink to fit their boxes: 1 where they fit, less where they do not;
// with each span taken `slack` pixels shorter.
double ShareThatFits(const Group& group, const std::vector<TextRoom>& rooms, int slack = 0) {
  double share = 1;
  for (std::size_t i = 0; i < group.rooms.size(); ++i) {
    const PixelRect& box = rooms[group.rooms[i]].box;
    const Reach& across = group.reaches[i];
    const Reach& down = group.rowReaches[i];
    const int height = down.bottom - down.top - slack;
    if (down.inked && height > box.height) {
      share = std::min(share, static_cast<double>(std::max(box.height, 0)) / height);
    }
    const int width = across.right - across.left - slack;
    if (across.inked && width > box.width) {
      share = std::min(share, static_cast<double>(std::max(box.width, 0)) / width);
    }
  }
  return share;
}

// How much of `spare` goes before what is centred, above or left of it: an odd row goes below and
// an odd column right, which at the smallest fits keeps the lowest readout's ink clear of the
// last rows, the ones a window slid up past the screen's top edge keeps on screen.
int LeadingShare(int spare) {
  return spare >= 0 ? spare / 2 : -((1 - spare) / 2);
}

TextPlace PlaceOf(const TextRoom& room, const Reach& across, const Reach& down, double pixelSize,
                  TextDriver& text) {
  TextPlace place{pixelSize, 0, 0, room.alignment};
  const PixelRect& box = room.box;
  if (down.inked) {
    place.baseline = box.y + LeadingShare(box.height - (down.bottom - down.top)) - down.top;
  } else {
    // Nothing it may show inks: a text it shows all the same stands by the font's line.
    const TextMetrics line = text.MeasureText("", pixelSize);
    place.baseline = box.y + LeadingShare(box.height - (line.ascent + line.descent)) + line.ascent;
  }
  // A reach with no ink spans nothing: 0 to 0.
  if (room.alignment == Alignment::Center) {
    place.anchor = box.x + LeadingShare(box.width - (across.right - across.left)) - across.left;
    return place;
  }
  // By advance from its edge, moved in as far as keeps both ends of the ink inside.
  const int lowest = box.x - across.left;
  const int highest = box.x + box.width - across.right;
  const int aligned = room.alignment == Alignment::Right ? box.x + box.width : box.x;
  place.anchor = lowest <= highest ? std::clamp(aligned, lowest, highest) : aligned;
  return place;
}

void FitGroup(Group& group, const std::vector<TextRoom>& rooms, TextDriver& text,
              std::vector<TextPlace>& places) {
  const double asked = rooms[group.rooms.front()].askedPixels;
  // The size is searched for with the digits that reach furthest alone, then checked with every
  // digit: after a glyph of fractional advance, as a fallback font's may be, each digit stands
  // at its own fraction of a pixel and may reach a pixel further than alone.
  const std::string every = "0123456789";
  const auto fitsAt = [&](double size, bool everyDigit) {
    Measure(group, rooms, text, size, everyDigit ? every : ReachingDigits(text, size));
    return ShareThatFits(group, rooms) >= 1;
  };
  fitsAt(Reference, false);
  const double estimate = Reference * ShareThatFits(group, rooms);
  // Whole pixels at the reference round each span out by up to two.
  const double ceiling = Reference * ShareThatFits(group, rooms, 2);
  double size = WholeSteps(std::min(asked, estimate));
  const auto shrink = [&](bool everyDigit) {
    bool fits = fitsAt(size, everyDigit);
    for (int check = 0; !fits && check < Checks && size > Smallest; ++check) {
      const double share = ShareThatFits(group, rooms);
      size = std::max(Smallest, std::min(size - Smallest, WholeSteps(size * share)));
      fits = fitsAt(size, everyDigit);
    }
    return fits;
  };
  // Short of the asked size, the largest size that fits may lie a few 64ths above.
  double tooLarge = WholeSteps(std::min(asked, ceiling)) + Smallest;
  bool fits = shrink(false);
  while (fits && tooLarge - size > 1.5 * Smallest) {
    const double middle = WholeSteps((size + tooLarge) / 2);
    if (fitsAt(middle, false)) {
      size = middle;
    } else {
      tooLarge = middle;
    }
  }
  shrink(true);
  for (std::size_t i = 0; i < group.rooms.size(); ++i) {
    places[group.rooms[i]] =
        PlaceOf(rooms[group.rooms[i]], group.reaches[i], group.rowReaches[i], size, text);
  }
}

}  // namespace

std::vector<TextPlace> FitText(const std::vector<TextRoom>& rooms, TextDriver& text) {
  std::vector<TextPlace> places(rooms.size());
  std::vector<bool> fitted(rooms.size(), false);
  for (std::size_t first = 0; first < rooms.size(); ++first) {
    if (fitted[first]) continue;
    Group group;
    for (std::size_t i = first; i < rooms.size(); ++i) {
      if (!fitted[i] && rooms[i].askedPixels == rooms[first].askedPixels) {
        group.rooms.push_back(i);
        fitted[i] = true;
      }
    }
    FitGroup(group, rooms, text, places);
  }
  return places;
}

}  // namespace toolkit
