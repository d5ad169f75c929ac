#pragma once

#include <cstdint>
#include <memory>

#include "framework/commands/base_command.h"
#include "generic/routines/steps.h"
#include "model/events/event_groups.h"

namespace orvik::framework {
template <class>
class INotifier;
}
namespace orvik::generic {
class IRoutineExecutor;
}
namespace orvik::model {
class IGameplayController;
class IGameSettings;
class IStatisticsController;
class IUserProfile;
struct DarkRitualData;
struct PlayerProfile;
}  // namespace orvik::model
namespace orvik::net {
class IRequestController;
class IValidationController;
template <class TResult>
class HashTask;
}  // namespace orvik::net

namespace orvik::ui {

class IScreenFade;
class IScreenManager;
class ISpinner;

// Ascends the world: saves the run, asks the server to restart it deeper and hands the reply to the
// game, which rebuilds heroes, gold, souls and levels from it.
class DarkRitualCommand final : public framework::Command<> {
 public:
  static constexpr const char* Path = "/profile/heroes/perform_dark_ritual";

  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(framework::INotifier<model::IPVPItemsEvent>, PvpItemsNotifier);
  DEPENDENCY(framework::INotifier<model::IAbilityEvent>, AbilitiesNotifier);
  DEPENDENCY(IScreenFade, ScreenFade);
  DEPENDENCY(model::PlayerProfile, PlayerProfile);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(model::IGameSettings, GameSettings);
  DEPENDENCY(net::IValidationController, ValidationController);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(model::IStatisticsController, StatisticsController);
  DEPENDENCY(model::IGameplayController, GameplayController);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(IScreenManager, ScreenManager);
  DEPENDENCY(ISpinner, Spinner);

  void Execute() override;
  // The ritual's request, unsent: its reply is parsed into the ritual's record and handed to
  // `ProcessData`.
  std::shared_ptr<net::HashTask<model::DarkRitualData>> MakeRequest();
  // The request's processor: counts the ascension, resets the PvP items and hands the reply on;
  // always true.
  bool ProcessData(const model::DarkRitualData& data);

 private:
  generic::Steps Ritual();

  // The run's seed and auto-advance as the tap found them, for a ritual the server turns down.
  std::int32_t _seedBefore = 0;
  bool _autoAdvanceBefore = false;
};

// Binds the HUD's commands to the events they answer.
void BindHudCommands(framework::INotifier<model::IGameplayEvent>& gameplay);

}  // namespace orvik::ui
