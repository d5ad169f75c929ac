// Keeps the heroes profile in step with what the server sends outside the hero actions: the game save,
// time warps, the dark ritual, hero lists for validation and pending heroes; owns the hire candidates
// and disables heroes lost in a fight.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "model/events/event_groups.h"
#include "model/heroes/hero_services.h"

namespace orvik::config {
class IHeroesConfig;
class IRealmsConfig;
}  // namespace orvik::config
namespace orvik::model {
class IClan;
class IUserProfile;
class IHeroesProfile;
class IGameplayParams;
class IDateTimeProvider;
struct GameSave;
struct WarpData;
struct DarkRitualData;
}  // namespace orvik::model
namespace orvik::net {
class IRequestController;
}

namespace orvik::core {

class HeroesController final : public model::IHeroesController,
                               public framework::IDependent,
                               public generic::Tracked {
 public:
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(framework::INotifier<model::IHeroesEvent>, HeroesNotifier);
  DEPENDENCY(framework::INotifier<model::IValidationEvent>, ValidationNotifier);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(model::IGameplayParams, GameplayParams);
  DEPENDENCY(model::IHeroesProfile, HeroesProfile);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(config::IHeroesConfig, HeroesConfig);
  DEPENDENCY(config::IRealmsConfig, RealmsConfig);
  DEPENDENCY(model::IHeroStatsController, HeroStatsController);
  DEPENDENCY(model::IHeroLevelController, HeroLevelController);
  DEPENDENCY(net::IRequestController, RequestController);

  void OnInjected() override;
  void OnDispose() override { Please(false); }

  const std::vector<std::int32_t>& BaseHeroes() const override { return _baseHeroes; }
  void DisableHero(std::int32_t heroId, double timer, bool useMultiplier) override;

  void OnGameSaveReceived(std::shared_ptr<const model::GameSave> save);
  void OnTimeWarped(std::shared_ptr<const model::WarpData> warp);
  void OnDarkRitualOccured(std::shared_ptr<const model::DarkRitualData> data);
  void OnHeroesReceived(std::shared_ptr<const std::vector<model::HeroData>> heroes);
  void OnHeroActivated(std::int32_t heroId);
  // Founding or joining a clan brings the clan hero, where the player's realm has newcomers.
  void OnJoinedClan(model::IClan* clan);

 private:
  void Please(bool subscribe);

  std::vector<std::int32_t> _baseHeroes;
};

}  // namespace orvik::core
