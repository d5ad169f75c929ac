// Readers and checks of the list cells that the builder's tables hold: groups split by ';',
// entries by ',', and pairs written id:amount.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace orvik::idle_builder {

struct ParseUtils {
  static std::vector<std::vector<std::int64_t>> ParseSemicolonLongListOfLists(std::string_view val);
  static std::vector<std::vector<std::pair<std::int64_t, std::int32_t>>> ParseSemicolonLongIntPairListOfLists(
      std::string_view val);
  static std::vector<std::pair<std::int64_t, std::int32_t>> ParseSemicolonLongIntPairList(
      std::string_view val, bool skipMinusOne);
  static std::vector<std::pair<std::int64_t, std::int64_t>> ParseSemicolonLongLongPairList(
      std::string_view val);
};

struct ValidateUtils {
  static bool SemicolonLongListOfLists(std::string_view val);
  static bool SemicolonLongIntPairListOfLists(std::string_view val, bool allowEmpty, bool allowMinusOne);
  static bool SemicolonLongIntPairList(std::string_view val, bool allowEmpty, bool allowMinusOne);
  static bool SemicolonLongLongPairList(std::string_view val, bool allowEmpty, bool allowMinusOne);
};

}  // namespace orvik::idle_builder
