#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace orvik::ui {

// Texts that many screens show alike.
class UIHelper {
 public:
  using Lookup = std::function<std::string(std::string_view key)>;

  // A duration in at most `positions` parts, the largest first, each number followed by its unit
  // ("DAYS", "HOURS", "MINUTES", "SECONDS" through `lookup`), the parts joined by a no-break space.
  static std::string FormatTimer(double seconds, int positions, const Lookup& lookup);
};

}  // namespace orvik::ui
