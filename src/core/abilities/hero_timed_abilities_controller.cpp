/*
 * Every five seconds of counted play each registered ability's bonus grows and the results go out
 * to the stats. The update routine calls Step once a frame. Step raises the numbers in
 * _currentBonuses, then UpdateStats writes the party-wide ones as clicker modifiers and refreshes
 * the heroes, whose own product comes from GetIndividualAccumulatedMultiplier. An ability id is in
 * _currentBonuses exactly while it is in one of the two id sets, so registration and removal must
 * change both together.
 */
#include "core/abilities/hero_timed_abilities_controller.h"

#include <string>
#include <vector>

#include "config/abilities/hero_abilities_config.h"
#include "config/heroes/heroes_config.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/wait.h"
#include "model/events/heroes_events.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/stats/clicker_stats.h"

namespace orvik::core {

using config::HeroAbilityType;

void HeroTimedAbilitiesController::OnInjected() {
  generic::RoutineExtensions::Restart(*RoutineExecutor, UpdateRoutine(), _updateRoutine);
}

void HeroTimedAbilitiesController::OnDispose() {
  if (RoutineExecutor) generic::RoutineExtensions::Stop(*RoutineExecutor, _updateRoutine);
}

std::string HeroTimedAbilitiesController::GlobalKey(std::int32_t abilityId) {
  return std::string(GlobaAbilityKey) + "_" + std::to_string(abilityId);
}

// Bonuses are keyed by ability id alone, so an id already held by one hero is ignored when another
// registers it.
void HeroTimedAbilitiesController::RegisterHeroAbility(std::int32_t heroId, std::int32_t abilityId) {
  if (_currentBonuses.contains(abilityId)) return;
  if (!HeroesConfig->GetHeroEntry(heroId)) return;
  auto ability = (*HeroAbilitiesConfig)[abilityId];
  if (!ability) return;
  switch (ability->AbilityType) {
    case HeroAbilityType::TotalDPSPerTime:
      _globalBuffAbilities.insert(abilityId);
      break;
    case HeroAbilityType::SelfStatPerTime:
      _heroToAbilities[heroId].insert(abilityId);
      break;
    default:
      return;
  }
  _currentBonuses[abilityId] = 1.0;
  // The timer is shared, so a newcomer makes every ability wait a full interval again; bonuses
  // already grown stay as they are.
  _timeElapsed = 0;
}

double HeroTimedAbilitiesController::GetIndividualAccumulatedMultiplier(std::int32_t heroId) const {
  auto found = _heroToAbilities.find(heroId);
  if (found == _heroToAbilities.end()) return 1.0;
  double product = 1.0;
  for (std::int32_t id : found->second) {
    if (auto bonus = _currentBonuses.find(id); bonus != _currentBonuses.end()) product *= bonus->second;
  }
  return product;
}

// An unknown id gives 0.0 here, unlike the neutral 1.0 of GetIndividualAccumulatedMultiplier.
double HeroTimedAbilitiesController::CurrentBonus(std::int32_t abilityId) const {
  auto found = _currentBonuses.find(abilityId);
  return found == _currentBonuses.end() ? 0.0 : found->second;
}

void HeroTimedAbilitiesController::RemoveIndividualAbilitiesForHero(std::int32_t heroId) {
  auto found = _heroToAbilities.find(heroId);
  if (found == _heroToAbilities.end()) return;
  // The bonuses go too, so that the hero's abilities register again when it comes back.
  for (std::int32_t id : found->second) _currentBonuses.erase(id);
  _heroToAbilities.erase(found);
}

void HeroTimedAbilitiesController::RemoveHeroAbility(std::int32_t heroId, std::int32_t abilityId) {
  if (auto found = _heroToAbilities.find(heroId); found != _heroToAbilities.end()) {
    if (found->second.erase(abilityId) > 0) _currentBonuses.erase(abilityId);
    if (found->second.empty()) _heroToAbilities.erase(found);
  }
  // Party-wide abilities are stored without their hero, so heroId plays no part in this half.
  if (_globalBuffAbilities.erase(abilityId) > 0) {
    _currentBonuses.erase(abilityId);
    ClickerStats->RemoveModifier(GlobalKey(abilityId));
  }
}

void HeroTimedAbilitiesController::Clear() {
  // Modifier keys are built from the ids, so the modifiers have to go before the set is emptied.
  for (std::int32_t id : _globalBuffAbilities) ClickerStats->RemoveModifier(GlobalKey(id));
  _globalBuffAbilities.clear();
  _heroToAbilities.clear();
  _currentBonuses.clear();
}

void HeroTimedAbilitiesController::ResetTimer() {
  _timeElapsed = 0;
  for (auto& [id, bonus] : _currentBonuses) bonus = 1.0;
  UpdateStats();
}

void HeroTimedAbilitiesController::Step(float deltaTime) {
  if (!GameplayController->Scrolling() && GameplayController->Enabled()) _timeElapsed += deltaTime;
  // Time past the interval is dropped, and a single long frame of 12 seconds still raises the
  // bonuses only once.
  if (_timeElapsed >= UpdateInterval) {
    _timeElapsed = 0;
    IncreaseBonuses();
    UpdateStats();
  }
}

generic::Steps HeroTimedAbilitiesController::UpdateRoutine() {
  while (true) {
    Step(RoutineExecutor->ExecuteRoutineStep());
    co_yield generic::NextFrame();
  }
}

void HeroTimedAbilitiesController::IncreaseBonuses() {
  auto grow = [this](std::int32_t id) {
    // Growth is added, not compounded: with an EffectValue of 0.1 the bonus goes from 1.0 to 1.1
    // to 1.2 in ten seconds.
    if (auto ability = (*HeroAbilitiesConfig)[id]) _currentBonuses[id] += ability->EffectValue;
  };
  for (std::int32_t id : _globalBuffAbilities) grow(id);
  for (const auto& [hero, abilities] : _heroToAbilities)
    for (std::int32_t id : abilities) grow(id);
}

void HeroTimedAbilitiesController::UpdateStats() {
  for (std::int32_t id : _globalBuffAbilities) {
    ClickerStats->SetModifier(GlobalKey(id), config::StatType::DPS, model::ModifierType::Multiplicative,
                              generic::Quad(_currentBonuses[id]), config::Element::Neutral);
  }
  std::vector<std::int32_t> heroes;
  for (const auto& [hero, abilities] : _heroToAbilities) heroes.push_back(hero);
  HeroStatsController->Refresh(heroes);
  // Listeners hear nothing when no ability is registered, though Refresh still runs with an empty
  // list.
  if (!_globalBuffAbilities.empty() || !_heroToAbilities.empty())
    HeroesNotifier->Notify<model::HeroesEvents::HeroStatsIncreased>();
}

}  // namespace orvik::core
