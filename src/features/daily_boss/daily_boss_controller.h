// The client's single holder of the player's daily boss: it sends the five daily boss requests, applies
// their local side (lost heroes, spent bottles), raises the daily boss events and resolves the boss
// into its config row and mob.
#pragma once

#include <cstdint>
#include <optional>

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/steps.h"
#include "model/events/event_groups.h"
#include "model/sieges/siege_services.h"

namespace orvik::config {
class IDailyBossesConfig;
class IGlobalConfig;
class IHeroesConfig;
class IMobsConfig;
}  // namespace orvik::config

namespace orvik::core {
class IHeroesReviveController;
}

namespace orvik::generic {
class IRoutineExecutor;
}

namespace orvik::model {
class IGameplayController;
class IHeroesController;
class IHeroesHelper;
class ILootHelper;
class IProgressProfile;
struct StopArgs;
}  // namespace orvik::model

namespace orvik::net {
class IRequestController;
class RequestTask;
}  // namespace orvik::net

namespace orvik::ui {
class ISpinner;
}

namespace orvik::features::daily_boss {

class DailyBossController final : public model::IDailyBossController,
                                  public framework::IDependent,
                                  public generic::Tracked {
 public:
  DEPENDENCY(framework::INotifier<model::IDailyBossEvent>, DailyBossNotifier);
  DEPENDENCY(framework::INotifier<framework::IGlobalEvent>, GlobalNotifier);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(model::IProgressProfile, ProgressProfile);
  DEPENDENCY(config::IGlobalConfig, GlobalConfig);
  DEPENDENCY(config::IDailyBossesConfig, DailyBossesConfig);
  DEPENDENCY(config::IMobsConfig, MobsConfig);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(model::IHeroesHelper, HeroesHelper);
  DEPENDENCY(core::IHeroesReviveController, HeroesReviveController);
  DEPENDENCY(model::IHeroesController, HeroesController);
  DEPENDENCY(model::ILootHelper, LootHelper);
  DEPENDENCY(model::IGameplayController, GameplayController);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(ui::ISpinner, Spinner);

  void OnInjected() override { Please(true); }
  void OnDispose() override { Please(false); }

  bool CanAttack() const override;
  std::optional<model::DailyBossData> Data() const override { return _data; }
  std::optional<model::DailyBossInfo> GetInfo(
      const std::optional<model::DailyBossData>& data = std::nullopt) const override;
  void Request(DataCallback callback) override;
  void Start(DataCallback callback) override;
  void Win(DataCallback callback) override;
  void Lose(LoseCallback callback) override;
  void Skip(DataCallback callback) override;

  void UpdateData(model::DailyBossData data) { _data = data; }

 private:
  void Please(bool subscribe);
  void OnGameStopped(model::StopArgs);
  void Toggle(bool inProcess);
  generic::Steps RequestRoutine(DataCallback callback);
  generic::Steps StartRoutine(DataCallback callback);
  generic::Steps WinRoutine(DataCallback callback);
  generic::Steps LoseRoutine(LoseCallback callback);
  generic::Steps SkipRoutine(DataCallback callback);
  // The boss's record, a fight's start, a win and a purchase change nothing in the game before the
  // server's answer: a refusal of theirs is told and the game goes on without it.
  void GoOnWhenRefused(net::RequestTask& task);

  std::optional<model::DailyBossData> _data;
};

}  // namespace orvik::features::daily_boss
