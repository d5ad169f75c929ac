/*
 * Keeps whole 64-bit counts in one map and converts to and from Quad at its edges. Set and Restore
 * store no count below one, so the presence of a key alone means the item is held, which Has and
 * Any rely on. Set and both Restore forms raise one flag that CheckChanges hands over and clears,
 * but only Set notifies listeners.
 */
#include "model/loot/loot_profile.h"

#include <limits>
#include <stdexcept>
#include <string>

#include "config/enumerations/enumerations.h"

#include "framework/events/notifier.h"
#include "model/events/loot_events.h"

namespace orvik::model {

using generic::Quad;

namespace {

// NaN becomes 0 and fractions are cut toward zero, so 2.9 is kept as 2 and 0.9 ends as no entry.
// The bounds are tested first so that the cast only sees values within range.
std::int64_t ClampToLong(Quad value) {
  if (Quad::IsNaN(value)) return 0;
  if (value >= Quad(std::numeric_limits<std::int64_t>::max()))
    return std::numeric_limits<std::int64_t>::max();
  if (value <= Quad(std::numeric_limits<std::int64_t>::min()))
    return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(Quad::Truncate(value));
}

}  // namespace

const std::map<std::int32_t, std::int64_t>& LootProfile::Storage(LootStorageType storage) const {
  if (storage != LootStorageType::Default)
    throw std::invalid_argument(std::string(generic::EnumName(storage)));
  return _data;
}

bool LootProfile::Can(config::LootType lootType) const {
  return lootType != config::LootType::Gold && lootType != config::LootType::Cash &&
         lootType != config::LootType::Advertisement;
}

std::map<std::int32_t, Quad> LootProfile::All(LootStorageType storage) const {
  std::map<std::int32_t, Quad> all;
  for (const auto& [id, count] : Storage(storage)) all.emplace(id, Quad(count));
  return all;
}

Quad LootProfile::Count(std::int32_t lootId, LootStorageType storage) const {
  const auto& data = Storage(storage);
  auto found = data.find(lootId);
  return found == data.end() ? Quad::Zero : Quad(found->second);
}

bool LootProfile::Has(std::int32_t lootId, LootStorageType storage) const {
  return Storage(storage).contains(lootId);
}

bool LootProfile::Any(LootStorageType storage) const { return !Storage(storage).empty(); }

void LootProfile::Set(std::int32_t lootId, Quad count, LootStorageType storage) {
  // Called only for its throw, so that another store is refused before anything changes.
  Storage(storage);
  std::int64_t next = ClampToLong(count);
  auto found = _data.find(lootId);
  // Must be read before the erase below, which invalidates the iterator.
  std::int64_t previous = found == _data.end() ? 0 : found->second;
  if (next < 1) {
    next = 0;
    if (found != _data.end()) _data.erase(found);
  } else {
    _data[lootId] = next;
  }
  // Writing 5.7 over 5, or 0 over an absent id, raises no flag and sends nothing.
  if (next == previous) return;
  _changed = true;
  if (_notifier != nullptr) {
    auto delta =
        static_cast<std::int64_t>(static_cast<std::uint64_t>(next) - static_cast<std::uint64_t>(previous));
    // Sent after the map and flag are updated, so a listener that reads the count finds the new
    // one; going from 5 to 2 announces -3.
    _notifier->Notify<LootEvents::CertainLootChanged>(LootChangeData{lootId, delta});
  }
}

void LootProfile::Restore(const LootProfileData* data, bool hasPendingLoot) {
  _hasPendingLoot = hasPendingLoot;
  _data.clear();
  if (data != nullptr) {
    for (const auto& [id, amount] : data->Items) {
      if (amount > 0) _data[id] = amount;
    }
  }
  _changed = true;
}

void LootProfile::Restore(bool hasPendingLoot) {
  _hasPendingLoot = hasPendingLoot;
  // Raised even if the pending state is the same; the items are left as they were.
  _changed = true;
}

bool LootProfile::CheckChanges() {
  bool changed = _changed;
  _changed = false;
  return changed;
}

}  // namespace orvik::model
