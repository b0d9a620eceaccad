#pragma once

#include <cstdint>

namespace toolkit {

// Real-number arithmetic that raises instead of producing infinities or NaNs: every result is
// checked, so an overflow, an invalid operation or a division by zero becomes a ToolkitError at
// the operation that caused it. Toolkit values are float; they widen to Real exactly.
class Real {
 public:
  constexpr Real(double value) : value_(value) {}  // NOLINT: implicit by design
  Real(float value) : value_(value) {}             // NOLINT
  Real(std::int32_t value) : value_(value) {}      // NOLINT

  double Value() const { return value_; }

  friend Real operator+(Real a, Real b);
  friend Real operator-(Real a, Real b);
  friend Real operator*(Real a, Real b);
  friend Real operator/(Real a, Real b);
  friend bool operator<(Real a, Real b) { return a.value_ < b.value_; }
  friend bool operator>(Real a, Real b) { return a.value_ > b.value_; }
  friend bool operator<=(Real a, Real b) { return a.value_ <= b.value_; }
  friend bool operator>=(Real a, Real b) { return a.value_ >= b.value_; }

 private:
  double value_;
};

// Nearest integer, halves to the even neighbour; raises Overflow out of the 32-bit range and
// InvalidOperation for NaN.
std::int32_t RoundToInt32(Real value);

// Narrows to the single precision the toolkit stores; raises Overflow beyond float's range.
float ToSingle(Real value);

// A length in twips as whole screen pixels, the way every backend keeps window geometry.
std::int32_t TwipsToPixels(float twips, float twipsPerPixel);

// 32-bit signed arithmetic that raises Overflow when the result does not fit.
std::int32_t CheckedAdd(std::int32_t a, std::int32_t b);
std::int32_t CheckedSub(std::int32_t a, std::int32_t b);

}  // namespace toolkit
