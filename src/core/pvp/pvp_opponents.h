// The PvP opponents: the factory that names them from the names and flags tables, and the controller
// that raises a fight's planned abilities at their times.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/pvp/opponent_controller_base.h"
#include "framework/container/dependent.h"
#include "model/pvp/pvp_services.h"

namespace orvik::model {
class IRandomGenerator;
struct PlayerProfile;
}  // namespace orvik::model

namespace orvik::core {

class PVPOpponentsFactory final : public model::IPVPOpponentsFactory, public framework::IDependent {
 public:
  DEPENDENCY(config::IPVPConfig, PVPConfig);
  DEPENDENCY(model::PlayerProfile, PlayerProfile);
  DEPENDENCY(model::IRandomGenerator, RandomGenerator);

  static constexpr const char* DefaultRule = "DEFAULT";

  model::PVPOpponentData GetRandomOpponentEntry() override;
  std::optional<model::PVPOpponentData> GetEntryByName(const std::string& name,
                                                       const std::optional<std::string>& flag) override;
  // A rule drawn by weight, in the map's order; a random rule when the weights add up to 0.
  std::string GetRandomRule(const std::map<std::string, std::int32_t>& weights);

 private:
  template <typename T>
  const T& Pick(const std::vector<T>& items);
};

class PVPOpponentsController final : public OpponentControllerBase, public model::IPVPOpponentsController {
 public:
  DEPENDENCY(model::IPVPHelper, PVPHelper);

  model::PVPAbilityProcType ActiveProcType() const override {
    return OpponentControllerBase::ActiveProcType();
  }
  double DodgeChance() const override { return OpponentControllerBase::DodgeChance(); }
  double RegenValue() const override { return OpponentControllerBase::RegenValue(); }
  float DamageReductionMultiplier() const override {
    return OpponentControllerBase::DamageReductionMultiplier();
  }
  void StopCurrentAbility() override { OpponentControllerBase::StopCurrentAbility(); }
  void Deactivate() override;

  void Activate(model::PVPObstacle* obstacle, double abilitiesChance) override;
  void Update(double currentPVPTimer, float deltaTime) override;

 protected:
  // Only an opponent with heavy armour raises more of it.
  void OnArmorProc() override;
  // Only a nimble opponent dodges yet more.
  void OnDodgeProc() override;

 private:
  std::vector<double> _procTimestamps;
  std::vector<model::PVPAbilityProcType> _procActions;
};

}  // namespace orvik::core
