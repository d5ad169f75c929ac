/*
 * Runs the expendable items of a versus fight, from the check that one may be used to its effect
 * and cooldown. Activate must come first: it hands over the loop, the opponent and the callback
 * for extra time, and without it nothing can be used. UseExpendable goes through
 * IsExpendableEnabled, then starts the cooldown, spends the item, applies the effect and announces
 * the use. Update counts the cooldowns down, and Deactivate drops the borrowed pointers together
 * with the stat modifier.
 */
#include "core/pvp/expendable_controller.h"

#include <algorithm>
#include <vector>

#include "config/abilities/ability_entries.h"
#include "config/pvp/pvp_item_entries.h"
#include "config/pvp/pvp_items_config.h"
#include "model/abilities/abilities.h"
#include "model/events/pvp_events.h"
#include "model/loot/loot_helper.h"
#include "model/obstacles/obstacle.h"
#include "model/obstacles/obstacle_loop.h"
#include "model/pvp/versus.h"
#include "model/stats/clicker_stats.h"

namespace orvik::core {

namespace {

using config::PVPExpendableType;

constexpr config::AbilityType kAutocast[] = {
    config::AbilityType::AutoClicks, config::AbilityType::DPSIncrease, config::AbilityType::CritIncrease,
    config::AbilityType::ClickDamageIncrease};

}  // namespace

void ExpandableController::Activate(model::IVersusLoop* loop, model::IVersusOpponentController* opponent,
                                    std::function<void(float)> addTime) {
  _versusLoop = loop;
  _opponentController = opponent;
  _addTime = std::move(addTime);
  // The full lengths stay from fight to fight; what is left of a cooldown does not.
  _expendableTimer.clear();
  _isActive = true;
  // Starts the multiplier at 1, the neutral factor, so that the first use multiplies from a known
  // value and nothing carries over from an earlier fight.
  ClickerStats->SetModifier(ExpendableDPCMultiplierKey, config::StatType::PVPMultiplier,
                            model::ModifierType::Multiplicative, generic::Quad(1), config::Element::Neutral);
}

bool ExpandableController::Deactivate() {
  if (!_isActive) return false;
  _isActive = false;
  _versusLoop = nullptr;
  _opponentController = nullptr;
  _addTime = nullptr;
  ClickerStats->RemoveModifier(ExpendableDPCMultiplierKey);
  return true;
}

generic::Quad ExpandableController::ExpendableCount(PVPExpendableType type) const {
  const auto entry = (*PVPItemsConfig)[type];
  // A type that the item config does not know counts as none owned, which also keeps it disabled.
  if (entry == nullptr) return generic::Quad::Zero;
  return model::loot_helper::Count(*LootHelper, entry->LootID);
}

bool ExpandableController::IsExpendableEnabled(PVPExpendableType type) const {
  if (!_isActive || ExpendableCount(type) < generic::Quad(1)) return false;
  switch (type) {
    // With no ability running there would be nothing to stop, and the item would be spent for no
    // effect.
    case PVPExpendableType::Antiskill:
      return _opponentController != nullptr &&
             _opponentController->ActiveProcType() != model::PVPAbilityProcType::Undefined;
    case PVPExpendableType::Autocast:
      return std::any_of(std::begin(kAutocast), std::end(kAutocast), [this](config::AbilityType kind) {
        const model::IActiveAbility* ability = (*AbilitiesController)[kind];
        return ability != nullptr && !ability->Locked();
      });
    default:
      return true;
  }
}

void ExpandableController::UseExpendable(PVPExpendableType type) {
  if (!_isActive) return;
  const auto entry = (*PVPItemsConfig)[type];
  // These checks come before the first change, so a refused use costs no item and starts no
  // cooldown.
  if (entry == nullptr || !IsExpendableEnabled(type)) return;
  _expendableTimer[type] = entry->Timer;
  _expendableMaxTimer[type] = entry->Timer;
  LootHelper->Spend(config::LootType::Expendable, generic::Quad(1), entry->LootID);
  AbilitiesController->UseExpendable(type);
  switch (type) {
    case PVPExpendableType::DPCMultiplier: {
      // Uses compound: two doublings make four.
      const generic::Quad current = ClickerStats->GetModifierValue(ExpendableDPCMultiplierKey);
      ClickerStats->SetModifier(ExpendableDPCMultiplierKey, config::StatType::PVPMultiplier,
                                model::ModifierType::Multiplicative,
                                current * generic::Quad(entry->EffectValue), config::Element::Neutral);
      break;
    }
    case PVPExpendableType::Bomb: {
      // The damage is a share of the obstacle's full health, not of what is left: a maximum of
      // 1000 and an effect value of 0.25 give 250. For a loop that is no obstacle loop the cast
      // gives null, and no damage is dealt.
      const auto* obstacleLoop = dynamic_cast<const model::IObstacleLoop*>(_versusLoop);
      const model::IObstacle* current = obstacleLoop != nullptr ? obstacleLoop->CurrentObstacle() : nullptr;
      if (current != nullptr && _versusLoop != nullptr)
        _versusLoop->ApplyObstacleDamage(current->MaxHealth() * generic::Quad(entry->EffectValue));
      break;
    }
    case PVPExpendableType::Antiskill:
      if (_opponentController != nullptr) _opponentController->StopCurrentAbility();
      break;
    case PVPExpendableType::AddTime:
      if (_addTime) _addTime(static_cast<float>(entry->EffectValue));
      break;
    default:
      break;
  }
  PVPNotifier->Notify<model::PVPEvents::PVPExpendableUsed>(type);
}

// The share of the cooldown still to run: 3 left of 12 give 0.25. A type not used since Activate
// gives 0, and so does a full length of 0, which could not be divided by.
double ExpandableController::GetExpendableTimer(PVPExpendableType type) const {
  const auto left = _expendableTimer.find(type);
  const auto full = _expendableMaxTimer.find(type);
  if (left == _expendableTimer.end() || full == _expendableMaxTimer.end() || !(full->second > 0)) return 0;
  return left->second / full->second;
}

void ExpandableController::Update(float deltaTime) {
  // The types are copied first because a listener may use an expendable or start a new fight while
  // it is notified, and either changes the map being walked.
  std::vector<PVPExpendableType> types;
  for (const auto& [type, left] : _expendableTimer) types.push_back(type);
  for (PVPExpendableType type : types) {
    double& left = _expendableTimer[type];
    // The value stops at 0 and the entry stays in the map, so a finished cooldown is still
    // announced on later updates.
    left = std::max(left - static_cast<double>(deltaTime), 0.0);
    PVPNotifier->Notify<model::PVPEvents::PVPExpendableTimerUpdated>(type, GetExpendableTimer(type));
  }
}

}  // namespace orvik::core
