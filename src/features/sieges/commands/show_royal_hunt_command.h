// Opens the royal hunt screen: at once while the clan's lairs were fetched less than five minutes
// ago, else after asking for them anew under the spinner, until they come, the game stops or 20 s
// pass; it may preselect a lair's realm page, and a lair's bosses for the clan's summoners.
#pragma once

#include "framework/commands/base_command.h"
#include "framework/events/notifier.h"
#include "generic/routines/steps.h"
#include "model/events/event_args.h"
#include "model/events/event_groups.h"
#include "model/missions/mission_id.h"
#include "model/ui/view_type.h"

namespace orvik::generic {
class IRoutineExecutor;
}
namespace orvik::model {
class IDateTimeProvider;
class IRealmEntitiesController;
class IUserProfile;
}  // namespace orvik::model
namespace orvik::ui {
class IScreenManager;
class ISpinner;
}  // namespace orvik::ui

namespace orvik::features::sieges {

class IRoyalHuntMediator;

class ShowRoyalHuntCommand final : public framework::BaseCommand,
                                   public framework::ICommand<>,
                                   public framework::ICommand<model::MissionId>,
                                   public framework::ICommand<model::MissionId, model::RoyalHuntViewState> {
 public:
  // Lairs fetched at most this long ago open the screen without a request.
  static constexpr double FreshSeconds = 5 * 60;
  static constexpr float WaitSeconds = 20;

  DEPENDENCY(framework::INotifier<model::IMissionEvent>, MissionsNotifier);
  DEPENDENCY(framework::INotifier<framework::IGlobalEvent>, GlobalNotifier);
  DEPENDENCY(model::IRealmEntitiesController, RealmEntitiesController);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(IRoyalHuntMediator, RoyalHuntMediator);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(ui::ISpinner, Spinner);

  void Execute() override;
  void Execute(model::MissionId lairId) override;
  void Execute(model::MissionId missionId, model::RoyalHuntViewState state) override;

 private:
  bool OpenIfPossible(const model::MissionId& lairId);
  void SwitchRealm(const model::MissionId& lairId);
  generic::Steps ExecuteImpl(model::MissionId lairId);
  void OnMissionsChanged(std::vector<model::MissionId> ids);
  void OnGameStopped(model::StopArgs args);

  bool _lairsArrived = false;
  bool _gameStopped = false;
};

}  // namespace orvik::features::sieges
