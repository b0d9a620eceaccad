/*
 * Gives each error kind a fixed report name and builds the exception that carries a kind beside
 * its message.
 */
#include "toolkit/kit/Error.h"

namespace toolkit {

const char* ErrorKindName(ErrorKind kind) {
  switch (kind) {
    case ErrorKind::Overflow:
      return "overflow";
    case ErrorKind::InvalidOperation:
      return "invalid operation";
    case ErrorKind::DivisionByZero:
      return "division by zero";
    case ErrorKind::ToolkitFailure:
      return "toolkit failure";
    case ErrorKind::NoSuchProperty:
      return "no such property";
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer.
  return "unknown error";
}

ToolkitError::ToolkitError(ErrorKind kind, const std::string& detail)
    : std::runtime_error(detail), kind_(kind) {}

}  // namespace toolkit
