// The pack weights text of an arena chest, shared by its check and its parser.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace orvik::config {

// "12:70, 13:30" is pack 12 with weight 70 and pack 13 with weight 30; blanks are ignored.
std::optional<std::vector<std::pair<int32_t, int32_t>>> ParsePackWeights(std::string_view cell);

}  // namespace orvik::config
