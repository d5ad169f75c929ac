/*
 * Turns a parsed loot format into an amount record and prints records as text.
 */
#include "config/loot/loot_data.h"

#include "config/loot/loot_format.h"
#include "generic/numbers/quad_math.h"

namespace orvik::config {

LootData LootData::Make(const LootFormat& loot) {
  if (loot.IsPack) return LootData(0, generic::Quad(0));
  return LootData(loot.ID, generic::Quad(loot.Count));
}

const LootData& LootData::Empty() {
  // Made once on first use and kept, so returned references stay valid.
  static const LootData empty(0, generic::Quad(0));
  return empty;
}

std::string LootData::ToString() const {
  return "[" + std::to_string(_id) + ":" + std::to_string(generic::ClampToLong(_count)) + "]";
}

}  // namespace orvik::config
