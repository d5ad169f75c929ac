// The kinds of error that the generic library raises, each a standard exception underneath.
#pragma once

#include <stdexcept>
#include <string>

namespace orvik::generic {

// An argument that the callee refuses; carries the parameter's name.
class ArgumentError : public std::invalid_argument {
 public:
  explicit ArgumentError(std::string paramName, const std::string& message = "Value cannot be null.")
      : std::invalid_argument(message + " (Parameter '" + paramName + "')"),
        _paramName(std::move(paramName)) {}
  const std::string& ParamName() const { return _paramName; }

 private:
  std::string _paramName;
};

// Text that is not in the expected form.
class FormatError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// An operation that the object's state does not allow.
class InvalidOperationError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// An operation that the object never supports, such as restarting a one-pass sequence.
class NotSupportedError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// A mutating operation of a read-only view.
class NotImplementedError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class KeyNotFoundError : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};

}  // namespace orvik::generic
