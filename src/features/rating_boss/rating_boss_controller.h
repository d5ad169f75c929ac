// Tells which rating-boss variants the player may choose, asks the server to start and to finish a
// fight, and reports the heroes the boss kills; the server's progress record decides everything.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "model/events/event_args.h"
#include "model/events/event_groups.h"
#include "model/ratings/rating_boss_controller.h"

namespace orvik::core {
class IHeroesReviveController;
}

namespace orvik::model {
class IGameplayParams;
class IHeroesController;
class IHeroesHelper;
class IProgressProfile;
struct DarkRitualData;
}  // namespace orvik::model

namespace orvik::net {
class IRequestController;
class RequestTask;
}  // namespace orvik::net

namespace orvik::features::rating_boss {

class RatingBossController final : public model::IRatingBossController,
                                   public framework::IDependent,
                                   public generic::Tracked {
 public:
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(framework::INotifier<framework::IGlobalEvent>, GlobalNotifier);
  DEPENDENCY(config::IRatingBossConfig, RatingBossConfig);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(model::IHeroesHelper, HeroesHelper);
  DEPENDENCY(model::IHeroesController, HeroesController);
  DEPENDENCY(core::IHeroesReviveController, HeroesReviveController);
  DEPENDENCY(model::IProgressProfile, ProgressProfile);
  DEPENDENCY(model::IGameplayParams, GameplayParams);

  void OnInjected() override { Please(true); }
  void OnDispose() override { Please(false); }

  std::int32_t TryToKillHero() override;
  const model::RatingBossData& Data() const override { return _data; }
  generic::Steps StartBattle(std::int32_t configId) override;
  generic::Steps FinishBattle(model::VersusOutcome outcome,
                              std::shared_ptr<std::vector<std::int32_t>> killedHeroes) override;
  const config::RatingBossTier* SearchBosses() const override;
  bool LastTaken() const override { return _taken; }

  const std::set<std::int32_t>& Heroes() const { return _heroes; }

 private:
  void Please(bool subscribe);
  // A refused start or report is told and stops nothing (a test may build the controller without both).
  void GoOnWhenRefused(net::RequestTask& task);
  void OnGameStopped(model::StopArgs);
  void OnDarkRitual(std::shared_ptr<const model::DarkRitualData>) {
    _data = model::RatingBossData::Default();
  }
  void OnSessionData(model::RatingBossData data) { _data = data; }

  model::RatingBossData _data = model::RatingBossData::Default();
  std::set<std::int32_t> _heroes;
  bool _taken = true;
};

}  // namespace orvik::features::rating_boss
