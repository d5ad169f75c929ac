#include "model/loot/loot_profile.h"

#include <limits>

#include "framework/events/notifier.h"
#include "model/events/loot_events.h"

namespace orvik::model {

using generic::Quad;

namespace {

std::int64_t ClampToLong(Quad value) {
  if (Quad::IsNaN(value)) return 0;
  if (value >= Quad(std::numeric_limits<std::int64_t>::max()))
    return std::numeric_limits<std::int64_t>::max();
  if (value <= Quad(std::numeric_limits<std::int64_t>::min()))
    return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(Quad::Truncate(value));
}

}  // namespace

Quad LootProfile::Count(std::int32_t lootId) const {
  auto found = _data.find(lootId);
  return found == _data.end() ? Quad::Zero : Quad(found->second);
}

void LootProfile::Set(std::int32_t lootId, Quad count) {
  std::int64_t next = ClampToLong(count);
  auto found = _data.find(lootId);
  std::int64_t previous = found == _data.end() ? 0 : found->second;
  if (next < 1) {
    next = 0;
    if (found != _data.end()) _data.erase(found);
  } else {
    _data[lootId] = next;
  }
  if (next == previous) return;
  _changed = true;
  if (_notifier != nullptr) {
    auto delta =
        static_cast<std::int64_t>(static_cast<std::uint64_t>(next) - static_cast<std::uint64_t>(previous));
    _notifier->Notify<LootEvents::CertainLootChanged>(LootChangeData{lootId, delta});
  }
}

void LootProfile::Restore(const LootProfileData* data, bool hasPendingLoot) {
  HasPendingLoot = hasPendingLoot;
  _data.clear();
  if (data != nullptr) {
    for (const auto& [id, amount] : data->Items) {
      if (amount > 0) _data[id] = amount;
    }
  }
  _changed = true;
}

void LootProfile::Restore(bool hasPendingLoot) {
  HasPendingLoot = hasPendingLoot;
  _changed = true;
}

bool LootProfile::CheckChanges() {
  bool changed = _changed;
  _changed = false;
  return changed;
}

}  // namespace orvik::model
