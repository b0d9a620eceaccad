/*
 * Checks the toolkit's arithmetic at the edges of its types: rounding to 32 bits, Real operators,
 * narrowing to single precision and integer sums. Results that exist are compared directly. Those
 * that don't must raise, and KindOf turns the raised error into a kind to compare.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

#include "toolkit/kit/Error.h"
#include "toolkit/kit/Numbers.h"

namespace {

using toolkit::ErrorKind;
using toolkit::Real;

// Only a ToolkitError is caught; another exception escapes to the test. With no error at all, the
// failure is recorded here and the returned kind is one that no case below expects.
ErrorKind KindOf(const std::function<void()>& operation) {
  try {
    operation();
  } catch (const toolkit::ToolkitError& error) {
    return error.Kind();
  }
  ADD_FAILURE() << "no error raised";
  return ErrorKind::ToolkitFailure;
}

TEST(Numbers, RoundsHalvesToEven) {
  // The range applies after rounding: 2147483647.4 lies above the largest value but rounds back
  // onto it.
  const struct {
    double in;
    std::int32_t out;
  } cases[] = {{2.5, 2},
               {3.5, 4},
               {-2.5, -2},
               {-3.5, -4},
               {0.5, 0},
               {1.5, 2},
               {28.2, 28},
               {-1.8667, -2},
               {337.92, 338},
               {36.7059, 37},
               {2147483647.4, 2147483647},
               {-2147483648.4, -2147483647 - 1}};
  for (const auto& c : cases) EXPECT_EQ(toolkit::RoundToInt32(c.in), c.out) << c.in;
}

TEST(Numbers, RaisesWhereTheResultHasNoValue) {
  // A tie whose even neighbour is 2147483648, one past the largest value.
  EXPECT_EQ(KindOf([] { toolkit::RoundToInt32(2147483647.5); }), ErrorKind::Overflow);
  EXPECT_EQ(KindOf([] { toolkit::RoundToInt32(-2147483649.0); }), ErrorKind::Overflow);
  EXPECT_EQ(KindOf([] { toolkit::RoundToInt32(std::nan("")); }), ErrorKind::InvalidOperation);
  EXPECT_EQ(KindOf([] { (void)(Real(1.0) / 0); }), ErrorKind::DivisionByZero);
  // Zero over zero is told apart from one over zero.
  EXPECT_EQ(KindOf([] { (void)(Real(0.0) / 0); }), ErrorKind::InvalidOperation);
  EXPECT_EQ(KindOf([] { (void)(Real(1e308) * 10); }), ErrorKind::Overflow);
  EXPECT_EQ(KindOf([] { (void)(Real(-1e308) - 1e308); }), ErrorKind::Overflow);
  // Fits a double, but is beyond the largest float, about 3.4e38.
  EXPECT_EQ(KindOf([] { toolkit::ToSingle(1e39); }), ErrorKind::Overflow);
  EXPECT_EQ(KindOf([] { toolkit::CheckedAdd(std::numeric_limits<std::int32_t>::max(), 1); }),
            ErrorKind::Overflow);
  EXPECT_EQ(KindOf([] { toolkit::CheckedSub(std::numeric_limits<std::int32_t>::min(), 1); }),
            ErrorKind::Overflow);
  EXPECT_EQ(toolkit::CheckedSub(0, 660), -660);
}

TEST(Numbers, NarrowsToSinglePrecision) {
  // 780 x (12000 x 0.33 / 5610): the strip's height on an 800-pixel screen.
  EXPECT_EQ(toolkit::ToSingle(Real(780) * (Real(12000) * 0.33 / 5610)), 550.58826f);
}

}  // namespace
