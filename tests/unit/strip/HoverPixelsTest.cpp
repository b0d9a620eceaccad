// Hover decided on the pixels the window covers, at every scale: the set of columns and rows
// that count as over is exactly the window's own columns, and its rows but the last, as the
// backend placed them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeadlessStripFixture.h"

namespace {

struct Scale {
  double dpi;
  int screenWidth;
};

// Every whole dpi from 72 to 300 and three fractional ones, on four screen widths.
std::vector<Scale> Scales() {
  std::vector<double> dpis;
  for (int dpi = 72; dpi <= 300; ++dpi) dpis.push_back(dpi);
  dpis.insert(dpis.end(), {110.6, 134.4, 172.8});
  std::vector<Scale> scales;
  for (const int width : {800, 1024, 1366, 1920}) {
    for (const double dpi : dpis) scales.push_back({dpi, width});
  }
  return scales;
}

// The strip at rest, probed one point at a time: each probe is one tick from the same state,
// after which the state and the window's place are put back.
class Probe {
 public:
  explicit Probe(HeadlessStripFixture& strip) : strip_(strip) {}

  bool OverAt(int x, int y) {
    StripState& state = strip_.mainForm.Strip().state;
    const StripState before = state;
    const float top = strip_.Window().Top();
    strip_.toolkit.Driver().SetPointer(x, y);
    strip_.Tick();
    const bool over = state.MouseOver;
    state = before;
    strip_.Window().SetTop(top);
    return over;
  }

 private:
  HeadlessStripFixture& strip_;
};

// Columns (at a row inside) or rows (at a column inside) from `first` to `last` that are over.
std::vector<int> OverColumns(Probe& probe, int first, int last, int row) {
  std::vector<int> over;
  for (int x = first; x <= last; ++x) {
    if (probe.OverAt(x, row)) over.push_back(x);
  }
  return over;
}
std::vector<int> OverRows(Probe& probe, int first, int last, int column) {
  std::vector<int> over;
  for (int y = first; y <= last; ++y) {
    if (probe.OverAt(column, y)) over.push_back(y);
  }
  return over;
}

std::vector<int> Range(int first, int last) {
  std::vector<int> values;
  for (int v = first; v <= last; ++v) values.push_back(v);
  return values;
}

std::string Describe(const Scale& scale, const char* state) {
  return std::to_string(scale.dpi) + " dpi, " + std::to_string(scale.screenWidth) + " px, " + state;
}

TEST(HoverPixels, OverIsTheWindowsColumnsAndItsRowsButTheLastAtEveryScale) {
  int failures = 0;
  for (const Scale& scale : Scales()) {
    const auto tpp = static_cast<float>(1440 / scale.dpi);
    HeadlessStripFixture strip({.widthPixels = scale.screenWidth,
                        .heightPixels = 768,
                        .twipsPerPixelX = tpp,
                        .twipsPerPixelY = tpp});
    strip.Start();
    toolkit::DrawnForm& window = strip.Window();
    const int left = window.LeftPx();
    const int right = left + window.WidthPx();  // the first column right of the window
    const int middle = left + window.WidthPx() / 2;

    for (const char* state : {"shown", "hidden"}) {
      if (std::string(state) == "shown") {
        strip.toolkit.Driver().SetPointer(middle, 0);
        strip.Tick(40);
        ASSERT_EQ(strip.State().SlideOffset, 0) << Describe(scale, state);
      } else {
        strip.toolkit.Driver().SetPointer(middle, 700);
        strip.Tick(60);
        ASSERT_GT(window.TopPx(), -window.HeightPx()) << Describe(scale, state);
        ASSERT_LT(window.TopPx(), -window.HeightPx() / 2) << Describe(scale, state);
      }
      const int top = window.TopPx();
      const int bottom = top + window.HeightPx();  // the first row below the window
      Probe probe(strip);
      const std::vector<int> edgeColumns = OverColumns(probe, left - 2, left + 1, top);
      const std::vector<int> rightColumns = OverColumns(probe, right - 2, right + 1, top);
      const std::vector<int> topRows = OverRows(probe, top - 2, top + 1, middle);
      const std::vector<int> bottomRows = OverRows(probe, bottom - 4, bottom + 1, middle);
      EXPECT_EQ(edgeColumns, Range(left, left + 1)) << Describe(scale, state);
      EXPECT_EQ(rightColumns, Range(right - 2, right - 1)) << Describe(scale, state);
      EXPECT_EQ(topRows, Range(top, top + 1)) << Describe(scale, state);
      EXPECT_EQ(bottomRows, Range(bottom - 4, bottom - 2)) << Describe(scale, state);
      if (edgeColumns != Range(left, left + 1) || rightColumns != Range(right - 2, right - 1) ||
          topRows != Range(top, top + 1) || bottomRows != Range(bottom - 4, bottom - 2)) {
        ++failures;
      }
    }
  }
  EXPECT_EQ(failures, 0) << "scales and states with a wrong pixel";
}

// The case the fault was found on: at 125 dpi on 1024 pixels the strip covers columns 343 to
// 680, and column 681, just right of it, counts as away.
TEST(HoverPixels, ColumnJustRightOfTheStripAt125DpiIsAway) {
  const auto tpp = static_cast<float>(1440 / 125.0);
  HeadlessStripFixture strip({.twipsPerPixelX = tpp, .twipsPerPixelY = tpp});
  strip.Start();
  strip.toolkit.Driver().SetPointer(500, 0);
  strip.Tick(2);
  ASSERT_EQ(strip.Window().LeftPx(), 343);
  ASSERT_EQ(strip.Window().WidthPx(), 338);
  Probe probe(strip);
  EXPECT_TRUE(probe.OverAt(343, 0));
  EXPECT_TRUE(probe.OverAt(680, 0));
  EXPECT_FALSE(probe.OverAt(681, 0));
}

}  // namespace
