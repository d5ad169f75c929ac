// The live values of a versus opponent (dodge, damage reduction, regeneration) and its timed
// abilities; the modes decide when an ability fires.
#pragma once

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "model/events/event_groups.h"
#include "model/pvp/versus.h"

namespace orvik::config {
class IPVPConfig;
}  // namespace orvik::config

namespace orvik::model {
class VersusObstacle;
}  // namespace orvik::model

namespace orvik::core {

class OpponentControllerBase : public model::IVersusOpponentController,
                               public framework::IDependent,
                               public generic::Tracked {
 public:
  DEPENDENCY(config::IPVPConfig, PVPConfig);
  DEPENDENCY(framework::INotifier<model::IPVPEvent>, PVPNotifier);

  model::PVPAbilityProcType ActiveProcType() const override { return _activeProcType; }
  double DodgeChance() const override { return _dodgeChance; }
  double RegenValue() const override { return _regenValue; }
  float DamageReductionMultiplier() const override { return _damageReduction; }
  void Deactivate() override;
  // Ends the running ability as interrupted; the stop is announced even when none ran.
  void StopCurrentAbility() override;

  model::VersusObstacle* Obstacle() const { return _obstacle; }
  double ActiveAbilityTime() const { return _activeAbilityTime; }

  // Arms the opponent for a fight: no damage reduction, the obstacle's own dodge chance.
  void Activate(model::VersusObstacle* obstacle);
  // Counts the running ability down; the type that ended this step, else Undefined.
  model::PVPAbilityProcType TryRemoveFinishedAbility(double deltaTime);
  void ProcAbility(model::PVPAbilityProcType type);

 protected:
  virtual double MaxDodge() const { return 1.0; }
  virtual void OnRegenerationProc();
  virtual void OnArmorProc();
  virtual void OnDodgeProc();
  virtual void OnKillHeroProc();
  // Undoes what the ability added; throws std::out_of_range for a type that is no ability.
  virtual void RemoveFinishedAbility(model::PVPAbilityProcType type, bool interrupted);

  void NotifyProc(model::PVPAbilityProcType type, double value);

  model::VersusObstacle* _obstacle = nullptr;
  model::PVPAbilityProcType _activeProcType = model::PVPAbilityProcType::Undefined;
  double _activeAbilityTime = 0;
  double _regenValue = 0;
  double _dodgeChance = 0;
  float _damageReduction = 1.0F;

 private:
  void NotifyFinished(model::PVPAbilityProcType type, double value, bool interrupted);

  // What the running dodge ability added: a proc cut at the maximum adds less than its value.
  double _dodgeAdded = 0;
};

}  // namespace orvik::core
