// The two bulk actions of the missions list: idle heroes sent to every free mine at once, the cheapest
// to the richest mine, and every finished mine collected at once.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "model/events/event_groups.h"
#include "model/missions/missions_controller.h"

namespace orvik::config {
class IHeroAbilitiesConfig;
class IHeroesConfig;
class IMissionsConfig;
}  // namespace orvik::config

namespace orvik::net {
class IRequestController;
}

namespace orvik::model {
class IDateTimeProvider;
class IHeroesProfile;
class IHeroStatsController;
class ILootController;
class IProgressProfile;
}  // namespace orvik::model

namespace orvik::features::world_map {

class MinesHelper final : public model::IMinesHelper, public framework::IDependent {
 public:
  DEPENDENCY(framework::INotifier<model::IMissionEvent>, MissionsNotifier);
  DEPENDENCY(framework::INotifier<model::IHeroesEvent>, HeroesNotifier);
  DEPENDENCY(model::IHeroesProfile, HeroesProfile);
  DEPENDENCY(model::IProgressProfile, ProgressProfile);
  DEPENDENCY(config::IHeroesConfig, HeroesConfig);
  DEPENDENCY(config::IHeroAbilitiesConfig, HeroAbilitiesConfig);
  DEPENDENCY(config::IMissionsConfig, MissionsConfig);
  DEPENDENCY(model::IHeroStatsController, HeroStatsController);
  DEPENDENCY(model::ILootController, LootController);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(net::IRequestController, RequestController);

  bool HasPerfectMiner() const override;
  bool HasCompletedMines() const override { return !GetCompletedMines().empty(); }
  bool HasEnoughHeroes() const override { return GetHeroesForMines().size() >= 4; }
  bool HasFreeMines() const override { return !GetFreeMines().empty(); }
  std::shared_ptr<const model::IIssuedLootCollection> CompleteMines() override;
  void FillMines() override;

  // Mines whose time is over at now.
  std::vector<model::MissionId> GetCompletedMines() const;
  // Open mines that no hero is on.
  std::vector<model::MissionId> GetFreeMines() const;
  // Heroes at home that the bulk send may take, by ascending id: never one with the infinity gem, nor
  // the heroes of the ascension and of gold per click.
  std::vector<std::int32_t> GetHeroesForMines() const;
};

}  // namespace orvik::features::world_map
