// Ascends the world: the run restarts on the server, and the game rebuilds itself from the heroes,
// gold, souls and levels that the server returns.
#pragma once

#include <memory>

#include "framework/commands/base_command.h"
#include "framework/events/notifier.h"
#include "generic/routines/steps.h"
#include "model/events/event_groups.h"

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

namespace orvik::core {

class DarkRitualCommand final : public framework::Command<> {
 public:
  static constexpr const char* Path = "/profile/heroes/perform_dark_ritual";

  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(framework::INotifier<model::IPVPItemsEvent>, PvpItemsNotifier);
  DEPENDENCY(framework::INotifier<model::IAbilityEvent>, AbilitiesNotifier);
  DEPENDENCY(model::PlayerProfile, PlayerProfile);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(model::IGameSettings, GameSettings);
  DEPENDENCY(net::IValidationController, ValidationController);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(model::IStatisticsController, StatisticsController);
  DEPENDENCY(model::IGameplayController, GameplayController);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);

  void Execute() override;

  // The ritual's request, unsent: its reply is parsed into the ritual's record and handed to the game.
  std::shared_ptr<net::HashTask<model::DarkRitualData>> MakeRequest();
  // Counts the ascension, resets the PvP items and tells the game; always true.
  bool ProcessData(const model::DarkRitualData& data);

 private:
  generic::Steps Ritual();
  void ToggleSpinner(bool show);
};

}  // namespace orvik::core
