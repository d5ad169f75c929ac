// The main clicker's level progress: turns the progress profile into the level being played,
// completes levels, counts kills of the maximum level and moves the current level.
#pragma once

#include <memory>

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "model/events/event_groups.h"
#include "model/gameplay/progress_controllers.h"

namespace orvik::model {
class IGameSettings;
class IGameplayParams;
class IProgressProfile;
class IUserProfile;
struct DarkRitualData;
struct WarpData;
}  // namespace orvik::model

namespace orvik::net {
class IRequestController;
}  // namespace orvik::net

namespace orvik::core {

// Holds no progress itself: levels and mob numbers are read from ProgressProfile on each call, so
// there is no copy here to keep in step with it.
class ProgressController final : public model::IProgressController,
                                 public framework::IDependent,
                                 public generic::Tracked {
 public:
  // Used without a null test, like GameplayParams, GameSettings and ProgressProfile, so these four
  // must be set before any level is completed. The other dependencies are tested before use.
  DEPENDENCY(framework::INotifier<model::IClickerEvent>, ClickerNotifier);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(framework::INotifier<model::IStatEvent>, StatNotifier);
  DEPENDENCY(model::IGameplayParams, GameplayParams);
  DEPENDENCY(model::IGameSettings, GameSettings);
  DEPENDENCY(model::IProgressProfile, ProgressProfile);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(net::IRequestController, RequestController);

  // Subscribes only now because the notifier has to be injected first.
  void OnInjected() override { Please(true); }
  void OnDispose() override { Please(false); }

  void CompleteCurrentLevel() override;
  // Only raises the stored number; the caller must follow with TryToCompleteCurrentLevel for the
  // level to end.
  void IncreaseProgress() override;
  void TryToCompleteCurrentLevel() override;
  std::unique_ptr<config::IClickerLevel> GetCurrentLevel() override;
  // Does not check the level against the maximum reached, so callers must pass one that may be
  // played.
  void SwitchCurrentLevel(std::int32_t level) override;

 private:
  void Please(bool subscribe);
  // Like OnDarkRitual, ignores an event that carries no data.
  void OnTimeWarped(std::shared_ptr<const model::WarpData> warp);
  void OnDarkRitual(std::shared_ptr<const model::DarkRitualData> data);
};

}  // namespace orvik::core
