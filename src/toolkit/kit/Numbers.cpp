/*
 * Checks each arithmetic result for finiteness after computing it and each narrowing before its
 * cast, so bad values surface as a ToolkitError. The four real operators share one checker, which
 * names the operation in the error; division sorts out zero divisors first. Twip conversion chains
 * division and rounding, so it can raise the errors of either.
 */
#include "toolkit/kit/Numbers.h"

#include <cmath>
#include <limits>
#include <string>

#include "toolkit/kit/Error.h"

namespace toolkit {
namespace {

// Expects a result already known not to be finite: NaN is reported as an invalid operation, either
// infinity as an overflow.
[[noreturn]] void RaiseNotFinite(double result, const char* what) {
  if (std::isnan(result)) throw ToolkitError(ErrorKind::InvalidOperation, what);
  throw ToolkitError(ErrorKind::Overflow, what);
}

// The raising kept out of line, so the arithmetic of every tick stays a compare and a branch.
Real Checked(double result, const char* what) {
  if (!std::isfinite(result)) [[unlikely]] {
    RaiseNotFinite(result, what);
  }
  return result;
}

}  // namespace

Real operator+(Real a, Real b) {
  return Checked(a.value_ + b.value_, "real addition");
}
Real operator-(Real a, Real b) {
  return Checked(a.value_ - b.value_, "real subtraction");
}
Real operator*(Real a, Real b) {
  return Checked(a.value_ * b.value_, "real multiplication");
}

Real operator/(Real a, Real b) {
  // Tested before dividing, since a nonzero value over zero gives infinity, which the checker
  // would report as Overflow.
  if (b.value_ == 0.0) {
    if (a.value_ == 0.0 || std::isnan(a.value_)) {
      throw ToolkitError(ErrorKind::InvalidOperation, "real division 0 / 0");
    }
    throw ToolkitError(ErrorKind::DivisionByZero, "real division by zero");
  }
  return Checked(a.value_ / b.value_, "real division");
}

std::int32_t RoundToInt32(Real value) {
  const double v = value.Value();
  if (std::isnan(v)) throw ToolkitError(ErrorKind::InvalidOperation, "rounding NaN");
  // Halves go to the even neighbour whatever rounding mode someone else left behind.
  const double lower = std::floor(v);
  const double diff = v - lower;
  double rounded = lower;
  // 2.5 has lower 2, which is even, so it stays 2; 3.5 has lower 3 and becomes 4; -2.5 has lower
  // -3 and becomes -2.
  if (diff > 0.5 || (diff == 0.5 && std::fmod(lower, 2.0) != 0.0)) rounded = lower + 1.0;
  // Compared as doubles, because casting an out-of-range double to an integer is undefined.
  // Infinities end here too.
  if (rounded < static_cast<double>(std::numeric_limits<std::int32_t>::min()) ||
      rounded > static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
    throw ToolkitError(ErrorKind::Overflow, "real to integer conversion out of range");
  }
  return static_cast<std::int32_t>(rounded);
}

float ToSingle(Real value) {
  const double v = value.Value();
  if (std::isnan(v)) throw ToolkitError(ErrorKind::InvalidOperation, "narrowing NaN");
  if (std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max())) {
    throw ToolkitError(ErrorKind::Overflow, "narrowing to single precision");
  }
  return static_cast<float>(v);
}

std::int32_t TwipsToPixels(float twips, float twipsPerPixel) {
  // At 15 twips per pixel, 100 twips give 6.67 and so 7 pixels.
  return RoundToInt32(Real(twips) / twipsPerPixel);
}

std::int32_t CheckedAdd(std::int32_t a, std::int32_t b) {
  std::int32_t result = 0;
  if (__builtin_add_overflow(a, b, &result)) {
    throw ToolkitError(ErrorKind::Overflow,
                       "integer addition " + std::to_string(a) + " + " + std::to_string(b));
  }
  return result;
}

std::int32_t CheckedSub(std::int32_t a, std::int32_t b) {
  std::int32_t result = 0;
  if (__builtin_sub_overflow(a, b, &result)) {
    throw ToolkitError(ErrorKind::Overflow,
                       "integer subtraction " + std::to_string(a) + " - " + std::to_string(b));
  }
  return result;
}

}  // namespace toolkit
