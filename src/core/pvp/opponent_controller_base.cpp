/*
 * Holds the values an opponent fights with and changes them while an ability runs. ProcAbility
 * picks the handler for the type, which records it, applies its bonus if it has one and announces
 * it. TryRemoveFinishedAbility counts the time down, while StopCurrentAbility cuts the ability
 * short; both undo the bonus through RemoveFinishedAbility before they clear the type. Only one
 * ability is tracked at a time, so the running one must end before the next is fired.
 */
#include "core/pvp/opponent_controller_base.h"

#include <algorithm>
#include <stdexcept>

#include "config/pvp/pvp_config.h"
#include "model/events/pvp_events.h"
#include "model/obstacles/obstacle_models.h"

namespace orvik::core {

using model::PVPAbilityProcType;

void OpponentControllerBase::Activate(model::VersusObstacle* obstacle) {
  _obstacle = obstacle;
  _damageReduction = 1.0F;
  _dodgeChance = obstacle != nullptr ? obstacle->DodgeChance() : 0.0;
}

void OpponentControllerBase::Deactivate() {
  // This must come before the zeroing: the undo subtracts what the ability added, so a
  // regeneration of 5 that was cleared first would end at -5.
  StopCurrentAbility();
  _regenValue = 0;
  _dodgeChance = 0;
}

void OpponentControllerBase::ProcAbility(PVPAbilityProcType type) {
  switch (type) {
    case PVPAbilityProcType::Regen:
      OnRegenerationProc();
      break;
    case PVPAbilityProcType::Armor:
      OnArmorProc();
      break;
    case PVPAbilityProcType::Dodge:
      OnDodgeProc();
      break;
    case PVPAbilityProcType::HeroKill:
      OnKillHeroProc();
      break;
    default:
      break;
  }
}

void OpponentControllerBase::NotifyProc(PVPAbilityProcType type, double value) {
  model::PVPAbilityProcArgs args;
  args.ProcType = type;
  args.Value = value;
  PVPNotifier->Notify<model::PVPEvents::PVPAbilityProc>(args);
}

void OpponentControllerBase::NotifyFinished(PVPAbilityProcType type, double value, bool interrupted) {
  model::VersusAbilityFinishedArgs args;
  args.ProcType = type;
  args.Value = value;
  args.Interrupted = interrupted;
  PVPNotifier->Notify<model::PVPEvents::VersusAbilityFinished>(args);
}

void OpponentControllerBase::OnRegenerationProc() {
  _activeProcType = PVPAbilityProcType::Regen;
  _activeAbilityTime = PVPConfig->PVPAbilityDuration();
  // Adds to the value rather than setting it. RemoveFinishedAbility reads the same config value to
  // take it off, so that value must not change in between.
  _regenValue += PVPConfig->PVPRegenProcValue();
  NotifyProc(PVPAbilityProcType::Regen, _regenValue);
}

void OpponentControllerBase::OnArmorProc() {
  _activeProcType = PVPAbilityProcType::Armor;
  _activeAbilityTime = PVPConfig->PVPAbilityDuration();
  _damageReduction = PVPConfig->PVPArmorProcValue();
  NotifyProc(PVPAbilityProcType::Armor, 0);
}

void OpponentControllerBase::OnDodgeProc() {
  _activeProcType = PVPAbilityProcType::Dodge;
  _activeAbilityTime = PVPConfig->PVPAbilityDuration();
  const double before = _dodgeChance;
  // With a chance of 0.9, a proc value of 0.25 and a maximum of 1.0, the chance becomes 1.0 and
  // 0.1 is remembered. The end then restores 0.9, where taking off the full 0.25 would leave 0.75.
  _dodgeChance = std::min(MaxDodge(), _dodgeChance + static_cast<double>(PVPConfig->PVPDodgeProcValue()));
  _dodgeAdded = _dodgeChance - before;
  NotifyProc(PVPAbilityProcType::Dodge, _dodgeChance);
}

void OpponentControllerBase::OnKillHeroProc() {
  _activeProcType = PVPAbilityProcType::HeroKill;
  NotifyProc(PVPAbilityProcType::HeroKill, 0);
}

void OpponentControllerBase::RemoveFinishedAbility(PVPAbilityProcType type, bool interrupted) {
  switch (type) {
    case PVPAbilityProcType::Regen:
      _regenValue -= PVPConfig->PVPRegenProcValue();
      NotifyFinished(type, _regenValue, interrupted);
      break;
    case PVPAbilityProcType::Armor:
      // Announced before the reset, so a listener that reads the multiplier still sees the
      // armoured one; regeneration and dodge are announced after their undo.
      NotifyFinished(type, 0, interrupted);
      _damageReduction = 1.0F;
      break;
    case PVPAbilityProcType::Dodge:
      // Only what the proc added comes off, so that a capped proc leaves the opponent's own dodge.
      _dodgeChance -= _dodgeAdded;
      _dodgeAdded = 0;
      NotifyFinished(type, _dodgeChance, interrupted);
      break;
    case PVPAbilityProcType::HeroKill:
      NotifyFinished(type, 0, interrupted);
      break;
    default:
      // Undefined lands here too, so both callers check for a running ability first.
      throw std::out_of_range("Not a versus ability: " + std::to_string(static_cast<int>(type)));
  }
}

void OpponentControllerBase::StopCurrentAbility() {
  if (_activeProcType != PVPAbilityProcType::Undefined) {
    RemoveFinishedAbility(_activeProcType, true);
  }
  _activeProcType = PVPAbilityProcType::Undefined;
  PVPNotifier->Notify<model::PVPEvents::PVPAbilityStop>();
}

PVPAbilityProcType OpponentControllerBase::TryRemoveFinishedAbility(double deltaTime) {
  if (_activeProcType == PVPAbilityProcType::Undefined) {
    return PVPAbilityProcType::Undefined;
  }
  // With a duration of 5 and steps of 2 the time goes to 3, 1 and -1, and the ability ends on the
  // third step.
  _activeAbilityTime -= deltaTime;
  if (_activeAbilityTime > 0) {
    return PVPAbilityProcType::Undefined;
  }
  const PVPAbilityProcType ended = _activeProcType;
  RemoveFinishedAbility(ended, false);
  // Cleared before the stop is announced, so listeners already find no ability running.
  _activeProcType = PVPAbilityProcType::Undefined;
  PVPNotifier->Notify<model::PVPEvents::PVPAbilityStop>();
  return ended;
}

}  // namespace orvik::core
