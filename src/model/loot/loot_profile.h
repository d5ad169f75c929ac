#pragma once

#include <cstdint>
#include <map>

#include "generic/numbers/quad.h"
#include "model/loot/loot_aggregator.h"
#include "model/loot/loot_profile_data.h"

namespace orvik::framework {
template <class TEventGroup>
class INotifier;
}

namespace orvik::model {

struct ILootEvent;

// Every countable item but gold: a count of at least one per loot config id. Only the default store is
// held; asking for another is a programming error and throws std::invalid_argument.
class LootProfile final : public ILootProfile {
 public:
  void SetNotifier(framework::INotifier<ILootEvent>* notifier) { _notifier = notifier; }

  bool HasPendingLoot() const override { return _hasPendingLoot; }
  bool CheckChanges() override;
  // Everything but gold, cash and advertisements.
  bool Can(config::LootType lootType) const override;
  std::map<std::int32_t, generic::Quad> All(LootStorageType storage) const override;
  generic::Quad Count(std::int32_t lootId, LootStorageType storage) const override;
  // Clamped into the 64-bit range; below one the entry goes. A change is announced with its difference.
  void Set(std::int32_t lootId, generic::Quad count, LootStorageType storage) override;
  bool Has(std::int32_t lootId, LootStorageType storage) const override;
  bool Any(LootStorageType storage) const override;
  void Restore(const LootProfileData* data, bool hasPendingLoot) override;
  void Restore(bool hasPendingLoot) override;

  generic::Quad Count(std::int32_t lootId) const { return Count(lootId, LootStorageType::Default); }
  void Set(std::int32_t lootId, generic::Quad count) { Set(lootId, count, LootStorageType::Default); }
  bool Has(std::int32_t lootId) const { return Has(lootId, LootStorageType::Default); }
  bool Any() const { return Any(LootStorageType::Default); }
  const std::map<std::int32_t, std::int64_t>& All() const { return _data; }

 private:
  const std::map<std::int32_t, std::int64_t>& Storage(LootStorageType storage) const;

  framework::INotifier<ILootEvent>* _notifier = nullptr;
  std::map<std::int32_t, std::int64_t> _data;
  bool _hasPendingLoot = false;
  bool _changed = false;
};

}  // namespace orvik::model
