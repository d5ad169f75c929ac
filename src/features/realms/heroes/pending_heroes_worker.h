// Asks the server every 13 seconds for the heroes coming back from realm missions, while the player
// is where they matter (a live realm battle that may recall, or the castles, clan mine or royal hunt
// screen) and at least one of his heroes is away on one. A player who leaves his clan, or is sent
// away, is asked after at once: the server called his parties home and freed his heroes meanwhile.
#pragma once

#include <memory>

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/steps.h"
#include "model/events/event_groups.h"

namespace orvik::framework {
class IFactoryContainer;
}  // namespace orvik::framework

namespace orvik::model {
class IGameplayController;
class IHeroesProfile;
class IUserProfile;
}  // namespace orvik::model

namespace orvik::net {
class IOnlineController;
}  // namespace orvik::net

namespace orvik::ui {
class IScreenManager;
}  // namespace orvik::ui

namespace orvik::features::realms {

class PendingHeroesWorker final : public framework::IDependent, public generic::Tracked {
 public:
  static constexpr float PollSeconds = 13;

  DEPENDENCY(framework::INotifier<model::IHeroesEvent>, HeroesNotifier);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(model::IHeroesProfile, HeroesProfile);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(net::IOnlineController, OnlineController);
  // The battle's controller and scene are looked up when needed: the battle scene loads after the game
  // starts and may be loaded again.
  DEPENDENCY(framework::IFactoryContainer, FactoryContainer);
  DEPENDENCY(model::IGameplayController, GameplayController);
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);

  void OnInjected() override;
  void OnDispose() override;

  // Whether the player is online, in a clan and where returning heroes matter.
  bool Check() const;
  // Whether one of the player's own heroes is away on a realm mission.
  bool HasBusyHeroes() const;

 private:
  generic::Steps Poll();
  void Please(bool subscribe);
  // The clan is left: a hero the game holds at a realm entity or lent to the camp is home by now.
  void OnLeftClan();

  std::shared_ptr<generic::IRoutine> _routine;
};

}  // namespace orvik::features::realms
