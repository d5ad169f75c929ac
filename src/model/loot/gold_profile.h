#pragma once

#include <cstdint>
#include <map>

#include "generic/numbers/quad.h"
#include "model/loot/loot_aggregator.h"

namespace orvik::model {

// The player's single gold amount.
class GoldProfile final : public IGoldProfile {
 public:
  static const generic::Quad& MaxGoldThreshold();

  std::int32_t GoldId() const { return _goldId; }
  const generic::Quad& Gold() const { return _gold; }

  bool CheckChanges() override;
  // Only gold.
  bool Can(config::LootType lootType) const override;
  std::map<std::int32_t, generic::Quad> All(LootStorageType storage) const override;
  // Gold of another id or store, or before the gold id is known, is zero.
  generic::Quad Count(std::int32_t lootId, LootStorageType storage) const override;
  // Clamped to zero .. MaxGoldThreshold; a not-a-number amount is refused.
  void Set(std::int32_t lootId, generic::Quad count, LootStorageType storage) override;
  bool Has(std::int32_t lootId, LootStorageType storage) const override;
  bool Any(LootStorageType storage) const override;
  // As the server says, except that a not-a-number amount restores as zero.
  void Restore(generic::Quad gold, std::int32_t goldId) override;

  generic::Quad Count(std::int32_t lootId) const { return Count(lootId, LootStorageType::Default); }
  void Set(std::int32_t lootId, generic::Quad count) { Set(lootId, count, LootStorageType::Default); }

 private:
  bool Holds(std::int32_t lootId, LootStorageType storage) const {
    return storage == LootStorageType::Default && _goldId >= 0 && lootId == _goldId;
  }

  std::int32_t _goldId = -1;
  generic::Quad _gold;
  bool _changed = false;
};

}  // namespace orvik::model
