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
  auto counts = AbilitiesActivationCount;
  *this = StatisticsProfile{};
  *counts = FreshAbilityCounts();
  AbilitiesActivationCount = std::move(counts);
}

void PVPProfile::Reset(bool all) {
  MobsKilledSinceLastPVP = 0;
  HasPending = false;
  if (all) Items.clear();
}

}  // namespace orvik::model
