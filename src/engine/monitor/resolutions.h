#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orvik::engine {

// A window or display size.
struct Resolution {
  std::int32_t width = 0;
  std::int32_t height = 0;
  bool operator==(const Resolution&) const = default;
};

// The sorted sizes a resolution popup steps through: width first, then height.
namespace resolutions {

std::int64_t Uniq(Resolution r);
// Landscape forced: a size not wider than high is turned.
std::int64_t Uniq(Resolution r, bool forceHorizontal);
Resolution FromKey(std::int64_t key);
std::string MakeString(Resolution r);
// The keys of the display's modes, and of the current size when asked, without duplicates, ascending.
std::vector<std::int64_t> Resolutions(const std::vector<Resolution>& modes, Resolution current,
                                      bool includeCurrent, bool horizontalOnly);
// The next larger size, wrapping to the smallest; the given size for an empty list.
Resolution Next(Resolution r, const std::vector<Resolution>& modes, Resolution current, bool includeCurrent,
                bool horizontalOnly);
Resolution Prev(Resolution r, const std::vector<Resolution>& modes, Resolution current, bool includeCurrent,
                bool horizontalOnly);

}  // namespace resolutions
}  // namespace orvik::engine
