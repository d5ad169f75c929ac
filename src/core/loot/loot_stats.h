// Turns lasting holdings and registered multipliers into stat modifiers: souls, hearts and green
// shards raise damage per second and PvP health, artifacts and clan science add their multipliers; all
// recalculated at most once a frame.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/collections/ordered_map.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/steps.h"
#include "model/events/event_groups.h"
#include "model/stats/loot_stats.h"

namespace orvik::generic {
class IRoutine;
class IRoutineExecutor;
}  // namespace orvik::generic

namespace orvik::model {
class IClickerStats;
class ILootHelper;
}  // namespace orvik::model

namespace orvik::core {

class LootStats final : public model::ILootStats, public framework::IDependent, public generic::Tracked {
 public:
  static constexpr const char* HeartsSoulsAndArtifactsModifierKey =
      "hearts_souls_and_artifacts_dps_multiplier";
  static constexpr const char* HeartsAndSoulsPVPHPModifier = "hearts_souls_pvp_hp_modifier";

  DEPENDENCY(framework::INotifier<model::ICurrencyEvent>, CurrencyNotifier);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(framework::INotifier<model::IHeroesEvent>, HeroesNotifier);
  DEPENDENCY(model::IClickerStats, ClickerStats);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(model::ILootHelper, LootHelper);

  void OnInjected() override;
  void OnDispose() override;

  void NeedRecalculate() override;
  void SetPVPHPMultiplier(const std::string& key, double value) override;
  void SetDPSMultiplier(const std::string& key, config::Element element, double value) override;
  generic::Quad LootBonus(config::LootType type) const override;

  // Souls, hearts and green shards together.
  generic::Quad LootBonus() const;
  void UpdatePVPHPMultiplier();
  void UpdateDPSMultiplier();

 private:
  void Please(bool subscribe);
  void StopRecalculation();
  void OnSoulsChanged(bool) { NeedRecalculate(); }
  generic::Steps Recalculate();

  generic::OrderedMap<std::string, std::pair<config::Element, double>> _artifactsDPSMultipliers;
  generic::OrderedMap<std::string, double> _artifactPVPHPMultipliers;
  std::shared_ptr<generic::IRoutine> _recalculateRoutine;
};

}  // namespace orvik::core
