// Revival of dead heroes: heroes whose time has come, early revival bought with bottles, its price by
// the hours left, and the heroes of a realm party revived on the server before it leaves.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/steps.h"
#include "model/events/event_groups.h"
#include "model/heroes/hero_services.h"

namespace orvik::config {
class IHeroesConfig;
}
namespace orvik::generic {
class IRoutine;
class IRoutineExecutor;
}  // namespace orvik::generic
namespace orvik::model {
class IHeroesProfile;
class ILootHelper;
class IDateTimeProvider;
}  // namespace orvik::model
namespace orvik::net {
class IRequestController;
class IOnlineController;
class RequestTask;
}  // namespace orvik::net

namespace orvik::core {

class IHeroesReviveController {
 public:
  virtual ~IHeroesReviveController() = default;
  virtual std::int32_t DefaultDeathTime() const = 0;
  virtual std::int32_t GetReviveCost(double reviveHours) const = 0;
  virtual std::int32_t GetReviveCostOf(std::int32_t heroId) const = 0;
  // Revives on the server, paying only once it has answered with success; the task is sent. A refusal
  // is told and the game goes on: nothing was spent or revived, and the caller sees the task failed.
  virtual std::shared_ptr<net::RequestTask> TryToReviveHeroes(const std::vector<std::int32_t>& own,
                                                              const std::vector<std::string>& camp,
                                                              std::int64_t bottles,
                                                              std::int64_t horseshoes) = 0;
};

class HeroesReviveController final : public IHeroesReviveController,
                                     public framework::IDependent,
                                     public generic::Tracked {
 public:
  DEPENDENCY(framework::INotifier<model::IHeroesEvent>, HeroesNotifier);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(net::IOnlineController, OnlineController);
  DEPENDENCY(model::ILootHelper, LootHelper);
  DEPENDENCY(model::IHeroStatsController, HeroStatsController);
  DEPENDENCY(config::IHeroesConfig, HeroesConfig);
  DEPENDENCY(model::IHeroesProfile, HeroesProfile);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);

  void OnInjected() override;
  void OnDispose() override;

  std::int32_t DefaultDeathTime() const override;
  std::int32_t GetReviveCost(double reviveHours) const override;
  std::int32_t GetReviveCostOf(std::int32_t heroId) const override;
  std::shared_ptr<net::RequestTask> TryToReviveHeroes(const std::vector<std::int32_t>& own,
                                                      const std::vector<std::string>& camp,
                                                      std::int64_t bottles, std::int64_t horseshoes) override;

  void DoHeroRevive(std::int32_t configId);
  void CheckHeroesRevived();

 private:
  generic::Steps UpdateTimersRoutine();

  std::shared_ptr<generic::IRoutine> _updateRoutine;
};

}  // namespace orvik::core
