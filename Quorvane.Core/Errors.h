#pragma once
// The exceptions that stand in for the runtime's own: a null reference used for
// writing, a number out of range, a text that is not a number.
#include <stdexcept>
#include <string>

namespace Quorvane::Core {

struct NullReferenceError : std::logic_error {
  explicit NullReferenceError(const std::string& what) : std::logic_error(what) {}
};

struct OverflowError : std::overflow_error {
  explicit OverflowError(const std::string& what) : std::overflow_error(what) {}
};

struct FormatError : std::invalid_argument {
  explicit FormatError(const std::string& what) : std::invalid_argument(what) {}
};

struct DivideByZeroError : std::domain_error {
  explicit DivideByZeroError(const std::string& what) : std::domain_error(what) {}
};

}  // namespace Quorvane::Core
