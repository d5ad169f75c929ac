#pragma once

#include <cstdint>

#include "generic/collections/ordered_map.h"
#include "generic/json/json.h"

namespace orvik::model {

// The items of a saved game: loot config id to amount.
struct LootProfileData {
  generic::OrderedMap<std::int32_t, std::int64_t> Items;

  // False for a value that is not a list, or at the first element that is not an object or has a
  // negative id or amount; a repeated id or a zero amount is skipped.
  bool Parse(const generic::Json& list);
  generic::Json ToJson() const;
};

}  // namespace orvik::model
