/*
 * Rolls for a random opponent after each monster killed. The kills are counted in the profile; the
 * count goes back to 0 while an opponent is pending or random fights are off, and otherwise it
 * raises the chance until a roll succeeds.
 */
#include "core/pvp/pvp_encounter_worker.h"

#include "config/abilities/ability_entries.h"
#include "config/heroes/hero_entries.h"
#include "config/heroes/heroes_config.h"
#include "config/pvp/pvp_config.h"
#include "model/abilities/abilities.h"
#include "model/events/pvp_events.h"
#include "model/formulas/random_generator.h"
#include "model/heroes/heroes_profile_interface.h"
#include "model/profiles/player_profiles.h"
#include "model/profiles/progress_profile_interface.h"

namespace orvik::core {

namespace {

// Kills after a run over which the chance of the next opponent climbs to the full probability.
constexpr std::int64_t kWarmUpKills = 30;

}  // namespace

void PvpEncounterWorker::Please(bool subscribe) {
  MobsNotifier->Please<model::MobsEvents::MobKilled>(subscribe, this, &PvpEncounterWorker::OnMobKilled);
}

bool PvpEncounterWorker::CanEncounterPVP() const {
  if (!PVPConfig->RandomPvpEnabled() || ProgressProfile->CurrentMaxLevel() < PVPConfig->MinPVPLevel() ||
      PlayerProfile->TutorialStage <= kTutorialStage) {
    return false;
  }
  for (const auto& [id, hero] : HeroesProfile->Heroes()) {
    const auto entry = HeroesConfig->GetHeroEntry(id);
    if (entry != nullptr && entry->Type == config::HeroType::DPS && HeroesProfile->IsActiveAndNotShared(id))
      return true;
  }
  return false;
}

void PvpEncounterWorker::OnMobKilled(model::MobData) {
  const std::int64_t count = PVPProfile->MobsKilledSinceLastPVP() + 1;
  // Stored before the checks, so kills made while the player does not yet qualify still count
  // toward the warm-up.
  PVPProfile->SetMobsKilledSinceLastPVP(count);
  if (PVPProfile->HasPending() || !PVPConfig->RandomPvpEnabled()) {
    PVPProfile->SetMobsKilledSinceLastPVP(0);
    return;
  }
  if (!CanEncounterPVP()) return;
  double chance = PVPConfig->EncounterProbability();
  // With a probability of 0.3 the 10th kill has 0.3 / 20 = 0.015, and the 29th already has the
  // whole 0.3, as does each later one.
  if (count < kWarmUpKills) chance /= static_cast<double>(kWarmUpKills - count);
  const model::IActiveAbility* autoClicks = (*AbilitiesController)[config::AbilityType::AutoClicks];
  // An unlocked auto-click ability that is not cooling down cuts the chance to a fifth, so 0.3
  // becomes 0.06.
  if (autoClicks != nullptr && !autoClicks->Locked() &&
      autoClicks->State() != model::AbilityState::OnCooldown)
    chance /= 5;
  if (static_cast<double>(RandomGenerator->NextFloat()) <= chance) {
    // The profile is updated before the announcement, so listeners already see the opponent
    // pending and the count at 0.
    PVPProfile->SetHasPending(true);
    PVPProfile->SetMobsKilledSinceLastPVP(0);
    PVPNotifier->Notify<model::PVPEvents::PVPEncountered>();
  }
}

}  // namespace orvik::core
