/*
 * Runs two popups that lead the player to a hero by joining a community or a clan. The first is
 * driven by the state HeroesHelper reports: UpdateState shows it, starts or stops a profile poll
 * and closes the popup once the hero is presented. Opening the invite pauses the game, and
 * returning to it resumes play after a delay. Remove has to undo all of this: the pause, the
 * subscriptions and both routines. The second popup only forwards its close and join presses.
 */
#include "features/heroes/community/community_hero_mediators.h"

#include <string>

#include "generic/routines/instructions.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/wait.h"
#include "localization/localization_interface.h"
#include "model/events/global_events.h"
#include "model/events/heroes_events.h"
#include "model/events/networking_events.h"
#include "model/events/settings_events.h"
#include "model/events/ui_events.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/heroes/hero_services.h"
#include "model/players/user_profile.h"
#include "model/time/client_consts.h"
#include "model/ui/view_type.h"
#include "net/features/profile_requests.h"
#include "net/requests/refusal.h"
#include "net/requests/request_controller.h"
#include "ui/client/networking_helper.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::features::heroes {

using model::DiscordHeroState;

void DiscordHeroMediator::Initialize(const std::vector<std::any>& initParams) {
  if (!InitializeView(initParams)) return;
  // Subscribed before the first UpdateState, which may already close the popup if the hero has
  // been presented.
  Please(true);
  UpdateState();
}

void DiscordHeroMediator::Remove() {
  // The game never stays paused behind a closed popup.
  SwitchGameplay(true);
  // Unsubscribing needs the view, so it comes before RemoveView. If there is no view after a
  // failed InitializeView, nothing was subscribed.
  if (View.Get()) Please(false);
  RemoveView();
  StopRoutine(_updProfileRoutine);
  StopRoutine(_gameplayRoutine);
}

void DiscordHeroMediator::Please(bool subscribe) {
  if (DiscordHeroView* view = View.Get()) {
    view->Close.Please(subscribe, this, &DiscordHeroMediator::Close);
    view->Act.Please(subscribe, this, &DiscordHeroMediator::OnAct);
  }
  NetworkingNotifier->Please<model::NetworkingEvents::LinkOauthCommandFinished>(
      subscribe, this, &DiscordHeroMediator::UpdateState);
  GlobalNotifier->Please<model::GlobalEvents::GameUnpausedOrGainedFocus>(
      subscribe, this, &DiscordHeroMediator::OnGameUnpausedOrGainedFocus);
}

void DiscordHeroMediator::StopRoutine(std::shared_ptr<generic::IRoutine>& routine) {
  if (routine) RoutineExecutor->StopRoutine(routine);
  // The handle is cleared as well as stopped, because UpdateState takes a non-null handle to mean
  // that a poll is running.
  routine.reset();
}

void DiscordHeroMediator::UpdateState() {
  // Reached from events and from the poll as well as from Initialize, so the view may be gone by
  // now.
  if (!View.Get()) return;
  const DiscordHeroState state = HeroesHelper->GetDiscordHeroState();
  View->SetState(state);
  if (state == DiscordHeroState::Unjoined) {
    // The check keeps a single poll running, however often the state is refreshed while still
    // Unjoined.
    if (!_updProfileRoutine) _updProfileRoutine = RoutineExecutor->StartRoutine(UpdateProfileRoutine());
    return;
  }
  // The poll ends by itself when it is the one that saw the join.
  if (!_insidePoll) StopRoutine(_updProfileRoutine);
  if (state == DiscordHeroState::Presented) {
    HeroesNotifier->Notify<model::HeroesEvents::HeroesAreChanged>(
        std::vector<std::int32_t>{model::client_consts::DiscordHeroId});
    Close();
  }
}

void DiscordHeroMediator::OnAct(DiscordHeroState state) {
  switch (state) {
    case DiscordHeroState::Unlinked:
      // Linking the account with the community's login belongs to the accounts' link command, which
      // tells `LinkOauthCommandFinished` when it ends; the desktop offers no such login, so the
      // popup never shows this step here.
      break;
    case DiscordHeroState::Unjoined:
      // Paused before the link opens. Play comes back through OnGameUnpausedOrGainedFocus, or
      // through Remove if the popup goes first.
      SwitchGameplay(false);
      ui::NetworkingHelper::OpenLink(Localization->Get(InviteUrlKey));
      break;
    case DiscordHeroState::Unactivated:
      HeroesNotifier->Notify<model::HeroesEvents::CreateDiscordHero>();
      Close();
      break;
    default:
      break;
  }
}

void DiscordHeroMediator::Close() { ScreenManager->HideView(model::ViewType::DiscordHeroView, false); }

void DiscordHeroMediator::SwitchGameplay(bool play) {
  // _waitingJoin is true while this popup holds the game paused. A resume passes only when it is
  // true and a pause only when it is false, so repeated calls do nothing and each pause is matched
  // by one resume.
  if (play != _waitingJoin) return;
  SettingsNotifier->Notify<model::SettingsEvents::PauseSounds>(!play);
  GameplayController->ToggleInteraction(play, this);
  _waitingJoin = !play;
}

void DiscordHeroMediator::OnGameUnpausedOrGainedFocus() {
  // A second focus event during the delay restarts it, so play resumes once, counted from the
  // latest return.
  StopRoutine(_gameplayRoutine);
  _gameplayRoutine = RoutineExecutor->StartRoutine(DelayedGameplayOn());
}

generic::Steps DiscordHeroMediator::DelayedGameplayOn() {
  co_yield generic::Wait::Seconds(GameplayOnDelaySeconds);
  SwitchGameplay(true);
  // Clears the handle of a routine that is about to end, so that StopRoutine is not later asked to
  // stop a finished one.
  _gameplayRoutine.reset();
}

generic::Steps DiscordHeroMediator::UpdateProfileRoutine() {
  // The server marks the join; the game learns of it only from the player's profile.
  for (;;) {
    // Each round sends one request, waits for it frame by frame and then pauses. The pause starts
    // after the answer, so a round lasts the request's time plus ProfilePollSeconds.
    auto task = ProfileRequests->RequestPlayerProfile();
    // Read in passing every few seconds: a refusal goes unsaid and the next poll asks again.
    if (NetworkingNotifier) net::TellWhenAsked(*task, *RequestController, *NetworkingNotifier, false);
    net::Send(task, *RequestController, net::RequestSpinner::None, net::RequestQueue::Default);
    while (!task->IsDone) co_yield generic::NextFrame();
    if (task->Success() && UserProfile->Data().OffDiscordJoined) {
      // UpdateState would otherwise stop the very routine that is calling it. With the flag set,
      // the loop leaves through the break below and clears its own handle.
      _insidePoll = true;
      UpdateState();
      _insidePoll = false;
      // A joined profile alone does not end the poll: while the helper still reports Unjoined and
      // the view is open, another round follows.
      if (!View.Get() || HeroesHelper->GetDiscordHeroState() != DiscordHeroState::Unjoined) break;
    }
    co_yield generic::Wait::Seconds(ProfilePollSeconds);
  }
  _updProfileRoutine.reset();
}

void ClanHeroMediator::Initialize(const std::vector<std::any>& initParams) {
  if (!InitializeView(initParams)) return;
  View->CloseClicked.Please(true, this, &ClanHeroMediator::Close);
  View->JoinClicked.Please(true, this, &ClanHeroMediator::Join);
}

void ClanHeroMediator::Remove() {
  // The handlers are taken off while the view can still be reached, before RemoveView.
  if (ClanHeroView* view = View.Get()) {
    view->CloseClicked.Please(false, this, &ClanHeroMediator::Close);
    view->JoinClicked.Please(false, this, &ClanHeroMediator::Join);
  }
  RemoveView();
}

void ClanHeroMediator::Close() { ScreenManager->HideView(model::ViewType::ClanHeroView, false); }

void ClanHeroMediator::Join() {
  // The popup is hidden first, then the join is handed on as an event; this class does not wait
  // for its outcome.
  ScreenManager->HideView(model::ViewType::ClanHeroView, false);
  UINotifier->Notify<model::UIEvents::TryToJoinNewbieClan>(model::ViewType::ClanProfileView);
}

}  // namespace orvik::features::heroes
