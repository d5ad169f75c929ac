/*
 * Keeps one gold amount under one id and answers loot queries for that id in the default store.
 * Restore has to supply the id first: until then Holds refuses everything and Set does nothing.
 */
#include "model/loot/gold_profile.h"

#include "config/enumerations/enumerations.h"
#include "model/gameplay/constants.h"

namespace orvik::model {

using generic::Quad;

const Quad& GoldProfile::MaxGoldThreshold() { return constants::MaxGoldThreshold(); }

bool GoldProfile::Can(config::LootType lootType) const { return lootType == config::LootType::Gold; }

std::map<std::int32_t, Quad> GoldProfile::All(LootStorageType storage) const {
  if (!Holds(_goldId, storage)) return {};
  // The entry is there even when the amount is zero, unlike Any, which needs a positive amount.
  return {{_goldId, _gold}};
}

Quad GoldProfile::Count(std::int32_t lootId, LootStorageType storage) const {
  return Holds(lootId, storage) ? _gold : Quad::Zero;
}

bool GoldProfile::Has(std::int32_t lootId, LootStorageType storage) const {
  return Count(lootId, storage) > Quad::Zero;
}

bool GoldProfile::Any(LootStorageType storage) const { return Holds(_goldId, storage) && _gold > Quad::Zero; }

void GoldProfile::Set(std::int32_t lootId, Quad count, LootStorageType storage) {
  if (!Holds(lootId, storage) || Quad::IsNaN(count)) return;
  Quad clamped = Quad::Min(Quad::Max(count, Quad::Zero), MaxGoldThreshold());
  // Compared after clamping, so raising gold that is already at the threshold reports no change.
  if (clamped == _gold) return;
  _gold = clamped;
  _changed = true;
}

void GoldProfile::Restore(Quad gold, std::int32_t goldId) {
  _goldId = goldId;
  _gold = Quad::IsNaN(gold) ? Quad::Zero : gold;
  // Raised even when the restored values equal the old ones.
  _changed = true;
}

// Reading clears the flag, so a second call with no change between returns false.
bool GoldProfile::CheckChanges() {
  bool changed = _changed;
  _changed = false;
  return changed;
}

}  // namespace orvik::model
