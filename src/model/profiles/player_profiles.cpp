/*
 * Returns the profiles to starting values in place, keeping the shared counter objects so that
 * their other holders see the reset.
 */
#include "model/profiles/player_profiles.h"

namespace orvik::model {

void PlayerProfile::Reset() {
  RateGameCounter->Clear();
  ProfileValidation = 0;
  CreatedAt = generic::DateTime::MinValue();
  LastSeenNewbieQuest = generic::DateTime::MinValue();
  OriginalLocation.reset();
  RandomSeed = 0;
  TutorialStage = 0;
  InappPurchasesCount = 0;
}

void StatisticsProfile::Reset() {
  // The assignment below brings in a newly made counts object, so the old pointer is set aside,
  // refilled and put back.
  auto counts = AbilitiesActivationCount;
  *this = StatisticsProfile{};
  *counts = FreshAbilityCounts();
  AbilitiesActivationCount = std::move(counts);
}

std::int32_t PVPProfile::ItemLevel(std::int32_t itemId) const {
  auto found = _items.find(itemId);
  return found == _items.end() ? 0 : found->second;
}

void PVPProfile::Reset(bool all) {
  _items.clear();
  if (!all) return;
  _mobsKilledSinceLastPvp = 0;
  _hasPending = false;
}

}  // namespace orvik::model
