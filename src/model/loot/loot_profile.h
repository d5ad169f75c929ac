#pragma once

#include <cstdint>
#include <map>

#include "generic/numbers/quad.h"
#include "model/loot/loot_profile_data.h"

namespace orvik::framework {
template <class TEventGroup>
class INotifier;
}

namespace orvik::model {

struct ILootEvent;

// Every countable item but gold: a count of at least one per loot config id.
class LootProfile {
 public:
  void SetNotifier(framework::INotifier<ILootEvent>* notifier) { _notifier = notifier; }

  bool HasPendingLoot = false;
  generic::Quad Count(std::int32_t lootId) const;
  bool Has(std::int32_t lootId) const { return _data.contains(lootId); }
  bool Any() const { return !_data.empty(); }
  const std::map<std::int32_t, std::int64_t>& All() const { return _data; }
  // Clamped into the 64-bit range; below one the entry goes. A change is announced with its difference.
  void Set(std::int32_t lootId, generic::Quad count);
  void Restore(const LootProfileData* data, bool hasPendingLoot);
  void Restore(bool hasPendingLoot);
  bool CheckChanges();

 private:
  framework::INotifier<ILootEvent>* _notifier = nullptr;
  std::map<std::int32_t, std::int64_t> _data;
  bool _changed = false;
};

}  // namespace orvik::model
