#pragma once

#include <stdexcept>
#include <string>

namespace orvik::framework {

// The error of the container: a type that cannot be resolved, a build-up that failed, a scene object not
// found.
class ContainerException : public std::runtime_error {
 public:
  ContainerException() : std::runtime_error("") {}
  explicit ContainerException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace orvik::framework
