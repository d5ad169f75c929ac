// The artifacts that follow the player's idle time: the idle effects' switches fed every frame with the
// seconds since the last tap, and the special artifact handed out once a level is reached.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "config/artifacts/artifact_entries.h"
#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/collections/ordered_map.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/steps.h"
#include "model/events/event_groups.h"

namespace orvik::generic {
class IRoutine;
class IRoutineExecutor;
}  // namespace orvik::generic

namespace orvik::model {
class IArtifactsProfile;
class IGameplayController;
class IProgressProfile;
class ObstacleTappedEventArgs;
struct WarpData;
}  // namespace orvik::model

namespace orvik::net {
class IOnlineController;
}

namespace orvik::core {

class IIdleArtifactsController {
 public:
  virtual ~IIdleArtifactsController() = default;
  // Keeps an idle effect's switch under its key; none (a removed effect) is kept but never called.
  virtual void SetArtifactEffect(config::ArtifactEffectType type, const std::string& key,
                                 std::function<void(float)> action) = 0;
};

class IdleArtifactsController final : public IIdleArtifactsController,
                                      public framework::IDependent,
                                      public generic::Tracked {
 public:
  DEPENDENCY(framework::INotifier<model::IGameplayEvent>, GameplayNotifier);
  DEPENDENCY(framework::INotifier<model::IArtifactEvent>, ArtifactNotifier);
  DEPENDENCY(model::IGameplayController, GameplayController);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);

  IdleArtifactsController();
  void OnInjected() override;
  void OnDispose() override;

  void SetArtifactEffect(config::ArtifactEffectType type, const std::string& key,
                         std::function<void(float)> action) override;
  float IdleTime() const { return _idleTime; }

 private:
  void Please(bool subscribe);
  void OnDamagedByClick(const std::shared_ptr<const model::ObstacleTappedEventArgs>&);
  void RunActions(float idleTime);
  generic::Steps Update();

  std::map<config::ArtifactEffectType, generic::OrderedMap<std::string, std::function<void(float)>>> _effects;
  // The player counts as idle until the first tap.
  float _idleTime;
  std::shared_ptr<generic::IRoutine> _updateRoutine;
};

// Hands out the fire artifact once the player has reached its level, by asking the bank for the lot
// that holds it; asked again at every new level, login and time warp until it is owned.
class CustomArtifactPresenter final : public framework::IDependent, public generic::Tracked {
 public:
  static constexpr std::int32_t FireArtifactId = 30001;
  static constexpr std::int32_t FireArtifactLot = 1800000;
  // The artifact comes from level 29 on.
  static constexpr std::int32_t LevelsBefore = 28;

  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(framework::INotifier<model::IClickerEvent>, ClickerNotifier);
  DEPENDENCY(framework::INotifier<model::IBankEvent>, BankNotifier);
  DEPENDENCY(model::IArtifactsProfile, ArtifactsProfile);
  DEPENDENCY(net::IOnlineController, OnlineController);
  DEPENDENCY(model::IProgressProfile, ProgressProfile);

  void OnInjected() override { Please(true); }
  void OnDispose() override { Please(false); }
  void TryGiveFireArtifact();

 private:
  void Please(bool subscribe);
  void OnNewLevel(std::int32_t) { TryGiveFireArtifact(); }
  void OnTimeWarpFinished(const std::shared_ptr<const model::WarpData>&) { TryGiveFireArtifact(); }
};

}  // namespace orvik::core
