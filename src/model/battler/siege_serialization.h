#pragma once

#include <cstdint>
#include <vector>

#include "generic/json/json.h"

namespace orvik::config {
struct BattlerHeroEntry;
}  // namespace orvik::config

namespace orvik::model {

// One card of a squad as the siege requests send it: its loot id and count.
struct SiegeCardSerializationData {
  std::int32_t LootId = 0;
  std::int64_t Count = 1;

  SiegeCardSerializationData() = default;
  SiegeCardSerializationData(std::int32_t lootId, std::int64_t count) : LootId(lootId), Count(count) {}
  // A card that does not stack always counts 1.
  SiegeCardSerializationData(const config::BattlerHeroEntry& entry, std::int64_t count);

  // [loot id, count].
  generic::Json Serialize() const;
};

// A squad of the siege, lair or labyrinth requests.
struct SiegeDeckSerializationData {
  std::int32_t DeckIndex = 0;
  std::vector<SiegeCardSerializationData> Cards;

  // {"squad": ..., "squad_no": index}; the squad one flat [id, count, id, count...] array when
  // `oneline`, else a list of [id, count] pairs.
  generic::Json Serialize(bool oneline) const;
};

}  // namespace orvik::model
