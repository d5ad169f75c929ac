// The expendables of a running versus fight: each use spends one item, asks the server to consume
// it, starts that type's cooldown and takes its effect on the fight.
#pragma once

#include <functional>
#include <map>

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "model/events/event_groups.h"
#include "model/pvp/expendables.h"

namespace orvik::config {
class IPVPItemsConfig;
}  // namespace orvik::config

namespace orvik::model {
class IAbilitiesController;
class IClickerStats;
class ILootHelper;
}  // namespace orvik::model

namespace orvik::core {

class ExpandableController final : public model::IExpandableController,
                                   public framework::IDependent,
                                   public generic::Tracked {
 public:
  DEPENDENCY(framework::INotifier<model::IPVPEvent>, PVPNotifier);
  DEPENDENCY(config::IPVPItemsConfig, PVPItemsConfig);
  DEPENDENCY(model::IClickerStats, ClickerStats);
  DEPENDENCY(model::IAbilitiesController, AbilitiesController);
  DEPENDENCY(model::ILootHelper, LootHelper);

  // The stat modifier through which the damage-multiplier expendable raises the PvP multiplier.
  static constexpr const char* ExpendableDPCMultiplierKey = "expendable_dpc_multiplier";

  void Activate(model::IVersusLoop* loop, model::IVersusOpponentController* opponent,
                std::function<void(float)> addTime) override;
  bool Deactivate() override;
  bool IsExpendableEnabled(config::PVPExpendableType type) const override;
  generic::Quad ExpendableCount(config::PVPExpendableType type) const override;
  void UseExpendable(config::PVPExpendableType type) override;
  double GetExpendableTimer(config::PVPExpendableType type) const override;
  void Update(float deltaTime) override;

  bool IsActive() const { return _isActive; }

 private:
  std::map<config::PVPExpendableType, double> _expendableTimer;
  std::map<config::PVPExpendableType, double> _expendableMaxTimer;
  bool _isActive = false;
  model::IVersusLoop* _versusLoop = nullptr;
  model::IVersusOpponentController* _opponentController = nullptr;
  std::function<void(float)> _addTime;
};

}  // namespace orvik::core
