#pragma once

#include <string_view>

namespace orvik::platform {

// A component that shows a text: labels and input fields say what they show, for tests and tools.
class ITextHolder {
 public:
  virtual ~ITextHolder() = default;
  virtual std::string_view Text() const = 0;
};

}  // namespace orvik::platform
