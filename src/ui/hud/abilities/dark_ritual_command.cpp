/*
 * Runs the world's ascension from the tap to the restarted run. Execute changes the local state at
 * once, namely the seed, the settings, the statistics and the ability lock, and then starts the
 * Ritual routine. That routine first flushes what is still owed to the server, darkens the screen,
 * sends the request and waits for it; the reply passes through ProcessData on its way to the rest
 * of the game. A refusal takes the local changes back from the values Execute saved, while success
 * reopens the game's panels before the light returns.
 */
#include "ui/hud/abilities/dark_ritual_command.h"

#include <map>

#include "engine/orientation/orientation.h"
#include "framework/events/notifier.h"
#include "generic/random/random.h"
#include "generic/routines/routine_executor.h"
#include "model/events/abilities_events.h"
#include "model/events/gameplay_events.h"
#include "model/events/networking_events.h"
#include "model/events/pvp_items_events.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/heroes/dark_ritual_data.h"
#include "model/players/user_profile.h"
#include "model/profiles/player_profiles.h"
#include "model/settings/game_settings.h"
#include "model/stats/statistics.h"
#include "net/requests/refusal.h"
#include "net/requests/request_controller.h"
#include "net/requests/request_task.h"
#include "net/sync/validation_controller.h"
#include "ui/screens/screen_fade_interface.h"
#include "ui/screens/screen_manager_interface.h"
#include "ui/screens/spinner_interface.h"

namespace orvik::ui {

using model::ViewType;

void DarkRitualCommand::Execute() {
  GameplayController->ToggleInteraction(false, this);
  Spinner->Toggle(true, this, 0, false, 0, false, false);
  if (StatisticsController) StatisticsController->UpdateOnAscendTheWorld();
  // Both values are saved before anything below changes them; taken any later, a refused ritual
  // would restore the new seed instead of the old one.
  _seedBefore = PlayerProfile->RandomSeed;
  _autoAdvanceBefore = GameSettings->AutoAdvanceIsOn();
  PlayerProfile->RandomSeed = generic::random_utils::Next();
  // The local mail is emptied by the mail screens, which are not in the game yet.
  GameSettings->OnDarkRitual();
  AbilitiesNotifier->Notify<model::AbilitiesEvents::Lock>();
  RoutineExecutor->StartRoutine(Retained(Ritual()));
}

std::shared_ptr<net::HashTask<model::DarkRitualData>> DarkRitualCommand::MakeRequest() {
  auto task = std::make_shared<net::HashTask<model::DarkRitualData>>(
      net::HttpMethod::POST, Path, generic::Json::MakeObject(), std::vector<net::CustomHeader>{},
      [](net::RequestTask&, const generic::Json& reply) { return model::DarkRitualData::Parse(reply); });
  task->Sync = net::RequestSync::AllWithMaybeValidation;
  // The request may outlive the command, so the processor holds a reference it can check. With the
  // command gone it answers true and touches nothing.
  task->Process = [self = generic::Ref<DarkRitualCommand>(this)](const model::DarkRitualData& data) {
    auto* command = self.Get();
    return command == nullptr || command->ProcessData(data);
  };
  return task;
}

bool DarkRitualCommand::ProcessData(const model::DarkRitualData& data) {
  UserProfile->OnDarkRitual();
  PvpItemsNotifier->Notify<model::PVPItemsEvents::RestoreItems>(std::map<std::int32_t, std::int32_t>{});
  // The reply is copied into a shared, constant record, so listeners may keep it after this call
  // returns.
  NetworkingNotifier->Notify<model::NetworkingEvents::DarkRitualOccured>(
      std::make_shared<const model::DarkRitualData>(data));
  return true;
}

generic::Steps DarkRitualCommand::Ritual() {
  // Everything the game still owes the server goes first, so that the ritual starts from it.
  RequestController->Sync(net::RequestSync::All);
  co_yield ValidationController->Flush(true, nullptr, false);
  while (ValidationController->InFlushing()) co_yield generic::NextFrame();
  if (!ValidationController->Connected()) {
    Spinner->Toggle(false, this, 0, false, 0, false, false);
    co_return;
  }
  // The dark screen covers everything from here on, so the spinner can go; the request brings its
  // own through RequestSpinner::Show.
  co_yield ScreenFade->FadeInOnTopOfWindows(false);
  Spinner->Toggle(false, this, 0, false, 0, false, false);
  auto task = MakeRequest();
  // How a refusal is handled has to be settled on the task before it is sent.
  net::GoOnWhenRefused(*task, *RequestController, *NetworkingNotifier);
  net::Send(task, *RequestController, net::RequestSpinner::Show, net::RequestQueue::Default);
  while (!task->IsDone) co_yield generic::NextFrame();
  if (!task->Success()) {
    // A ritual the server turned down began nothing: the run goes on as the tap found it, its seed,
    // its auto-advance and its statistics as they stood, and the game comes back from the dark.
    // Any other failure stops the game, whose reconnect loads the run the server holds.
    if (!task->Exception || !net::GoesOnFrom(*task->Exception)) co_return;
    // These steps mirror Execute one by one. A new local change made there before the reply needs
    // its undoing here too, or a refused ritual would leave it behind.
    PlayerProfile->RandomSeed = _seedBefore;
    GameSettings->SetAutoAdvanceIsOn(_autoAdvanceBefore);
    if (StatisticsController) StatisticsController->TakeBackAscension();
    AbilitiesNotifier->Notify<model::AbilitiesEvents::Unlock>();
    GameplayController->ToggleInteraction(true, this);
    co_yield ScreenFade->FadeOutOnTopOfWindows(false);
    co_return;
  }
  // The panels are rebuilt while the screen is still dark, and the fade out comes last, so the
  // player does not see them switch. The heroes list is opened in landscape alone.
  ScreenManager->SetLeftPanelState(model::LeftPanelState::Visible);
  GameplayController->SwitchToClicker(false);
  ScreenManager->OpenPanelByView(ViewType::GameHUDView, {}, true, true);
  ScreenManager->OpenPanelByView(ViewType::InfoPanelView, {}, true, true);
  if (engine::OR::Landscape()) ScreenManager->OpenPanelByView(ViewType::HeroesView, {}, true, true);
  GameplayController->ToggleInteraction(true, this);
  co_yield ScreenFade->FadeOutOnTopOfWindows(false);
}

void BindHudCommands(framework::INotifier<model::IGameplayEvent>& gameplay) {
  gameplay.Bind<model::GameplayEvents::AscendTheWorld, DarkRitualCommand>();
}

}  // namespace orvik::ui
