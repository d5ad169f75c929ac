/*
 * Restarts the session part of the start-up in two ways, for a reconnect and for a switch to a new
 * profile. Both drop the current connection first, then fade the screen in and run a list over the
 * same set of reconnect tasks. They differ in the list and in the arguments set beforehand, which
 * the tasks read through the shared Arguments object.
 */
#include "app/startup/continue_game_command.h"

#include "app/composition/startup_tasks.h"
#include "framework/container/factory_container.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/players/player_records.h"
#include "model/players/user_profile.h"
#include "model/stats/analytics.h"
#include "net/session/online_controller.h"
#include "ui/screens/screen_fade_interface.h"
#include "ui/screens/spinner_interface.h"

namespace orvik::app {

void ContinueGameCommand::Execute(framework::IGlobalContainer* payload) {
  // Must come before the disconnect: a refused request then leaves the connection of the command
  // in flight alone.
  if (CheckInstance()) return;
  Container = payload;
  Arguments->CheckContentHash = true;
  OnlineController->Disconnect();
  RoutineExecutor->StartRoutine(Retained(InitializeRoutine()));
}

TaskList ContinueGameCommand::CreateTasks() { return composition::ReconnectTasks(); }

generic::Steps ContinueGameCommand::InitializeRoutine() {
  RegisterTasks();
  co_yield ScreenFade->FadeInOnTopOfWindows(false);
  co_yield Execute(Entries(composition::ReconnectList()));
  // Reached after a failed or stopped list too, so a later reconnect is not refused.
  ClearInstance();
}

void CreateGameCommand::Execute(framework::IGlobalContainer* payload) {
  if (CheckInstance()) return;
  Container = payload;
  if (UserProfile->Data().Newbie)
    model::analytics::TrackEvent("nb_realm_changed", generic::Json::MakeObject(),
                                 model::analytics::PlayerTrackers);
  Spinner->Toggle(true, Arguments.get(), 1.0F, false, 0, false, false);
  // The arguments are set before the routine starts, since each task is run with this same object.
  Arguments->ForceProfile = true;
  Arguments->HideAfterProfile = true;
  // The gameplay controller is optional here; without one there is no interaction to switch off.
  if (auto* gameplay = Container->TryResolve<model::IGameplayController>())
    gameplay->ToggleInteraction(false, this);
  OnlineController->Disconnect();
  RoutineExecutor->StartRoutine(Retained(InitializeRoutine()));
}

TaskList CreateGameCommand::CreateTasks() { return composition::ReconnectTasks(); }

generic::Steps CreateGameCommand::InitializeRoutine() {
  RegisterTasks();
  co_yield ScreenFade->FadeInOnTopOfWindows(false);
  co_yield Execute(Entries(composition::CreateGameList()));
  ClearInstance();
}

}  // namespace orvik::app
