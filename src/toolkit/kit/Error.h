#pragma once

#include <stdexcept>
#include <string>

namespace toolkit {

// What went wrong, as the toolkit reports it when a handler leaves an error uncaught.
enum class ErrorKind {
  Overflow,          // an integer or real result, or a conversion, does not fit its type
  InvalidOperation,  // a real operation without a defined result (0/0, NaN)
  DivisionByZero,    // a non-zero real divided by zero
  ToolkitFailure,    // a toolkit operation could not be carried out
  NoSuchProperty,    // a control was asked for a property it does not have
};

// The short name used in the one-line report, e.g. "overflow".
const char* ErrorKindName(ErrorKind kind);

// The one error type of the toolkit and of the arithmetic it checks.
class ToolkitError : public std::runtime_error {
 public:
  ToolkitError(ErrorKind kind, const std::string& detail);

  ErrorKind Kind() const { return kind_; }

 private:
  ErrorKind kind_;
};

}  // namespace toolkit
