/*
 * Loads the league standings and turns them into the rows of the rating panel. UpdateRoutine is
 * the long-lived loop: it reads the profile, asks for the standings, runs the follow-up and then
 * keeps refreshing. Each request runs as a routine of its own, which merges its answer into
 * RatingData by week and league and redraws the list from there. The selected week and league
 * decide both what is asked for and what is drawn, and values below 1 mean nothing is chosen yet.
 * MainMediator has to be set and Please called with the view before any standings can be loaded
 * and shown.
 */
#include "features/battler/league/battler_rating_mediator.h"

#include <algorithm>
#include <vector>

#include "config/battler/battler_config.h"
#include "config/realms/realms_config.h"
#include "features/battler/league/battler_ui_mediator.h"
#include "features/battler/league/battler_ui_view.h"
#include "features/battler/requests/battler_requests.h"
#include "generic/numbers/big_number.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/wait.h"
#include "generic/text/string_extensions.h"
#include "localization/localization_interface.h"
#include "model/players/profile_helper.h"
#include "model/players/user_profile.h"
#include "model/profiles/progress_profile_interface.h"
#include "model/time/date_time_provider.h"
#include "net/features/profile_requests.h"
#include "net/requests/refusal.h"
#include "net/requests/request_controller.h"
#include "ui/battler/rating_panel.h"
#include "ui/models/ui_helper.h"
#include "ui/screens/screen_manager_interface.h"
#include "ui/screens/spinner_interface.h"

namespace orvik::features::battler {

using generic::RoutineExtensions;

namespace {

// Null when there is no view or the view has no panel, so callers check the result.
ui::RatingPanel* PanelOf(BattlerUIView* view) { return view ? view->RatingPanel() : nullptr; }

}  // namespace

std::string BattlerRatingMediator::Text(std::string_view key) const {
  return Localization ? Localization->Get(key) : std::string(key);
}

// Gives 0 for a player without a league, which the callers read as none.
std::int32_t BattlerRatingMediator::OwnLeagueId() const {
  const auto& info = UserProfile->CurrentPlayer().BattlerLeagueInfo;
  return info ? info->LeagueId : 0;
}

// Needs the view that Please stores, and does nothing before that. The closure holds the clock and
// not this mediator, so the clock has to live as long as the panel uses it.
void BattlerRatingMediator::Init() {
  if (auto* panel = PanelOf(MainView)) {
    model::IDateTimeProvider* clock = DateTimeProvider;
    panel->InitRating([clock] { return clock->OnlineSyncTime(); });
  }
}

// When unsubscribing, the passed view is ignored and the stored one is released, which is why
// MainView is cleared last. Both directions drop the loaded standings and the selection, so a
// reopened screen starts afresh; CurrentPeriod is kept.
void BattlerRatingMediator::Please(BattlerUIView* mainView, bool subscribe) {
  if (subscribe) MainView = mainView;
  if (MainView) {
    if (auto* panel = PanelOf(MainView))
      if (auto* header = panel->Header())
        header->WeekButtonClicked.Please(subscribe, this, &BattlerRatingMediator::OnWeekButtonClick);
    MainView->LeagueClicked.Please(subscribe, this, &BattlerRatingMediator::OnLeagueClick);
  }
  RatingData.clear();
  SelectedPeriod = 0;
  SelectedLeague = 0;
  StopRoutine();
  if (!subscribe) MainView = nullptr;
}

void BattlerRatingMediator::StartUpdateRatings(std::function<void()> followUp) {
  RoutineExtensions::Restart(*RoutineExecutor, UpdateRoutine(std::move(followUp)), _updateRatingsRoutine);
}

void BattlerRatingMediator::Hide() {
  StopRoutine();
  if (auto* panel = PanelOf(MainView)) panel->HideRating();
}

// Both have to be stopped: the request is a separate routine, and ending the loop alone would
// leave it free to redraw the list when its answer comes.
void BattlerRatingMediator::StopRoutine() {
  RoutineExtensions::Stop(*RoutineExecutor, _ratingsRequestRoutine);
  RoutineExtensions::Stop(*RoutineExecutor, _updateRatingsRoutine);
}

bool BattlerRatingMediator::IsRequesting() const {
  return RoutineExtensions::IsWorking(_ratingsRequestRoutine.get());
}

generic::Steps BattlerRatingMediator::UpdateRoutine(std::function<void()> followUp) {
  // Without an own view nothing is loaded and no refresh loop starts, but the follow-up still
  // runs, so a caller waiting for it is not left hanging.
  if (!MainMediator || !MainMediator->OwnView()) {
    if (followUp) followUp();
    co_return;
  }
  // One spinner spans the profile and the first standings, so the profile request is sent without
  // its own.
  Spinner->Toggle(true, this);
  auto profile = ProfileRequests->RequestPlayerProfile();
  // The screen asked for it as it opens: a refusal is told, and the standings are read with the league
  // the profile held already.
  if (NetworkingNotifier) net::GoOnWhenRefused(*profile, *RequestController, *NetworkingNotifier);
  net::Send(profile, *RequestController, net::RequestSpinner::None);
  while (!profile->IsDone) co_yield generic::NextFrame();
  // The profile is awaited first because the league asked for may come from it, through
  // OwnLeagueId. The follow-up then waits for this request to end, whether or not it succeeded.
  RequestRatingsUpdate(true, true);
  co_yield generic::NextFrame();
  while (IsRequesting()) co_yield generic::NextFrame();
  Spinner->Toggle(false, this);
  if (followUp) followUp();
  while (true) {
    // The wait ends after RefreshSeconds, or earlier once ForceUpdateRating is set. Only a forced
    // refresh resets the list's position and shows the spinner; a timed one leaves the player's
    // scrolling alone.
    co_yield generic::Wait::Timeout(static_cast<float>(RefreshSeconds), [this] { return ForceUpdateRating; });
    const bool forced = ForceUpdateRating;
    RequestRatingsUpdate(forced, forced);
    co_yield generic::NextFrame();
    while (IsRequesting()) co_yield generic::NextFrame();
  }
}

void BattlerRatingMediator::RequestRatingsUpdate(bool resetPosition, bool showSpinner) {
  // Cleared at once, since the loop's wait ends early for as long as the flag is set.
  ForceUpdateRating = false;
  // A refresh that meets a running request is dropped, a forced one too.
  if (IsRequesting()) return;
  // The league falls back step by step: the selected one, then the player's own, then
  // FirstLeagueId. With nothing selected and no league of their own, a player gets league 10.
  std::int32_t league = SelectedLeague;
  if (league < 1) league = OwnLeagueId();
  if (league < 1) league = FirstLeagueId;
  bool previous = false;
  std::int32_t period = 0;
  // Period 0 asks for the current week. With CurrentPeriod 41 and SelectedPeriod 40, period
  // becomes 40 and previous is true; with 41 and 41, or with either still 0, the request stays at
  // 0.
  if (SelectedPeriod >= 1 && CurrentPeriod >= 1 && SelectedPeriod != CurrentPeriod) {
    previous = true;
    period = CurrentPeriod - 1;
  }
  _ratingsRequestRoutine =
      RoutineExecutor->StartRoutine(RequestRoutine(previous, period, league, resetPosition, showSpinner));
}

generic::Steps BattlerRatingMediator::RequestRoutine(bool previous, std::int32_t period, std::int32_t league,
                                                     bool resetPosition, bool showSpinner) {
  auto task = MainMediator->BattlerReqs->RequestRating(period, league);
  // The standings are stored only from the answer: those the player asked for tell a refusal, a refresh
  // in passing lets it go unsaid, the rows standing as they were until the next one.
  if (NetworkingNotifier) net::TellWhenAsked(*task, *RequestController, *NetworkingNotifier, showSpinner);
  net::Send(task, *RequestController, showSpinner ? net::RequestSpinner::Show : net::RequestSpinner::None);
  while (!task->IsDone) co_yield generic::NextFrame();
  // Released before the answer is examined, so that IsRequesting turns false on the early return
  // too and the next refresh is not held back.
  _ratingsRequestRoutine.reset();
  if (!task->Success() || !task->Result) co_return;
  const model::BattlerRatingData& answer = *task->Result;
  SelectedPeriod = answer.Period;
  // Only an answer for the current week may move CurrentPeriod; taking it from a past week's
  // answer would make that week look current. A period of 0 counts as the current week even when
  // previous is set.
  if (!previous || period == 0) CurrentPeriod = answer.Period;
  // The answer is merged, not swapped in: leagues of this week loaded earlier stay unless the
  // answer brings them again, so going back to them needs no new request.
  model::BattlerRatingData& week = RatingData[SelectedPeriod];
  week.Period = SelectedPeriod;
  const std::string& own = UserProfile->Id();
  std::optional<std::int32_t> ownLeague;
  // Should several leagues list the player, the last one visited is taken as their own.
  for (const auto& [id, data] : answer.Leagues) {
    week.Leagues[id] = data;
    if (std::ranges::any_of(data.Scores, [&own](const auto& score) { return score.Id == own; }))
      ownLeague = data.Id;
  }
  // The league asked for is kept when the player is not listed, so that a new player's first league
  // shows its register prompt.
  if (SelectedLeague < 1) SelectedLeague = ownLeague.value_or(league);
  UpdateRatingList(resetPosition);
}

// Asks with period 0, and so for the current week. CurrentPeriod may move on here while
// SelectedPeriod stays: with 41 selected and an answer of 42, the list counts as the previous week
// from then on.
generic::Steps BattlerRatingMediator::RequestOwnScore() {
  auto task = MainMediator->BattlerReqs->RequestRating(0, OwnLeagueId());
  if (NetworkingNotifier) net::TellWhenAsked(*task, *RequestController, *NetworkingNotifier, false);
  net::Send(task, *RequestController, net::RequestSpinner::None);
  while (!task->IsDone) co_yield generic::NextFrame();
  // The panel is looked up again after the wait, since the view may have been released meanwhile;
  // the answer is then dropped.
  if (!task->Success() || !task->Result || !PanelOf(MainView)) co_return;
  CurrentPeriod = task->Result->Period;
  model::BattlerRatingData& week = RatingData[CurrentPeriod];
  week.Period = CurrentPeriod;
  for (const auto& [id, data] : task->Result->Leagues) week.Leagues[id] = data;
}

// Standings already loaded for the selected week and league are reused, unless a refresh is
// forced. With nothing selected yet, the lookup fails and a request follows.
bool BattlerRatingMediator::NeedRatingsRefresh() const {
  if (ForceUpdateRating) return true;
  auto week = RatingData.find(SelectedPeriod);
  return week == RatingData.end() || !week->second.Leagues.contains(SelectedLeague);
}

// The pointer leads into RatingData, so it must not be kept across a request, which overwrites the
// league's scores, or across Please, which clears them.
const model::BattlerRatingScore* BattlerRatingMediator::OwnScore() const {
  auto week = RatingData.find(CurrentPeriod);
  if (week == RatingData.end()) return nullptr;
  const std::string& own = UserProfile->Id();
  for (const auto& [id, league] : week->second.Leagues)
    for (const auto& score : league.Scores)
      if (score.Id == own) return &score;
  return nullptr;
}

// A selection of 0 counts as the current week, as it does in RequestRatingsUpdate.
bool BattlerRatingMediator::IsPreviousWeek() const {
  return SelectedPeriod >= 1 && CurrentPeriod > 0 && SelectedPeriod != CurrentPeriod;
}

void BattlerRatingMediator::UpdateRatingList(bool resetPosition) {
  ui::RatingPanel* panel = PanelOf(MainView);
  if (!panel) return;
  panel->ClearRating();
  panel->ShowRating();
  // The needed level has to be passed, not just reached: with 20 needed, 20 does not allow
  // registering and 21 does.
  const bool canRegister = ProgressProfile->MaxReachedLevel() > BattlerConfig->NeededReachedLevel();
  // The register prompt is left for one case only: no league, no row of their own, the current
  // week, and the first league selected. Any other view shows the standings.
  const bool entered = OwnLeagueId() > 0 || OwnScore() || IsPreviousWeek() || SelectedLeague != FirstLeagueId;
  std::string title;
  auto week = RatingData.find(SelectedPeriod);
  const model::BattlerRatingLeagueData* league = nullptr;
  if (week != RatingData.end())
    if (auto found = week->second.Leagues.find(SelectedLeague); found != week->second.Leagues.end())
      league = &found->second;
  if (league) {
    if (entered) {
      std::vector<std::string> urls;
      // Missing avatars go in as empty strings, and the lookup for each row below uses the same
      // fallback, so both sides agree on the key.
      for (const auto& score : league->Scores) urls.push_back(score.AvatarUrl.value_or(""));
      const auto avatars = ProfileHelper->AvatarInfos(urls, true, false);
      const std::string& own = UserProfile->Id();
      // Attacks are open only in the current week and in a league that lists the player.
      bool attackable = false;
      if (SelectedPeriod == CurrentPeriod)
        attackable =
            std::ranges::any_of(league->Scores, [&own](const auto& score) { return score.Id == own; });
      const bool showLocation = RealmsConfig->GetConfig(UserProfile->RealmId()).ShowLocation;
      std::int32_t previousPlace = 0;
      for (const model::BattlerRatingScore& score : league->Scores) {
        // A jump in the places gets a separator: places 1, 2, 3, 57, 58 get one before 57, as 57
        // is not 3 + 1. A list that starts at place 5 opens with one, since the count starts from
        // 0.
        if (score.Place != previousPlace + 1) panel->AddRatingData({.IsSeparator = true});
        previousPlace = score.Place;
        const bool isOwn = score.Id == own;
        ui::BattlerRatingUIItemData row;
        row.Id = score.Id.value_or("");
        row.IsSafePoints = score.Points == score.SafePoints;
        row.Score = generic::BigNumber::Grouped(static_cast<double>(score.Points));
        row.PlayerPartyPower = score.DefensePower;
        row.Place = score.Place;
        // Other players' names and tags are shown as written, never as markup.
        const std::string name = score.Name && !generic::IsBlank(*score.Name) ? *score.Name : std::string();
        const std::string prefix = score.ClanData ? score.ClanData->Prefix : std::string();
        row.PlayerName = ui::UIHelper::AppendFormattedClanPrefix(ui::UIHelper::Literal(name),
                                                                 ui::UIHelper::Literal(prefix));
        if (auto avatar = avatars.find(score.AvatarUrl.value_or("")); avatar != avatars.end())
          row.Avatar = avatar->second;
        row.Flag = score.Country && !score.Country->empty() ? *score.Country : "WOR";
        row.ShowLocation = showLocation;
        row.IsOwnRating = isOwn;
        row.Rank = score.Rank;
        row.DefenseTill = score.ShieldUntil;
        // Held weakly, so that a click on a row that outlives this mediator does nothing.
        generic::Ref<BattlerRatingMediator> self(this);
        row.ClickedId = [self](const std::string& id) {
          if (auto* mediator = self.Get()) mediator->OnRatingClick(id);
        };
        if (MainMediator && MainMediator->RatingAttack) row.AttackClicked = MainMediator->RatingAttack;
        // Besides an open league, this takes a row that is not the player's own and an attack
        // handler set on the main mediator.
        row.CanPotentiallyAttack = attackable && !isOwn && static_cast<bool>(row.AttackClicked);
        panel->AddRatingData(std::move(row));
      }
    }
    panel->UpdateRating(resetPosition, IsPreviousWeek(), !entered, canRegister,
                        Text(canRegister ? "BATTLER_REGISTER_INFO" : "BATTLER_REGISTER_BLOCK_INFO"));
    if (auto entry = BattlerConfig->GetLeagueEntry(SelectedLeague))
      title = Text(entry->ShortNameID()) + " - " + Text(entry->NameID);
    else
      title = Text("BATTLER_LEAGUE");
  } else {
    // With no standings loaded for the selection, the cleared list stays empty, without a prompt
    // and with an empty title.
    panel->UpdateRating(true, IsPreviousWeek(), false, false, "");
  }
  MainView->SetLeagueSelection(SelectedLeague, title);
}

void BattlerRatingMediator::RefreshOrRebuild() {
  if (NeedRatingsRefresh())
    RequestRatingsUpdate(true, true);
  else
    UpdateRatingList(true);
}

void BattlerRatingMediator::OnLeagueClick(std::int32_t leagueId) {
  SelectedLeague = leagueId;
  RefreshOrRebuild();
}

void BattlerRatingMediator::OnWeekButtonClick(bool nextWeek) {
  // With CurrentPeriod 41 the other week is 40. With CurrentPeriod 1 it becomes 0, which is read
  // as the current week again.
  SelectedPeriod = nextWeek ? CurrentPeriod : CurrentPeriod - 1;
  RefreshOrRebuild();
}

void BattlerRatingMediator::OnRatingClick(const std::string& playerId) {
  ScreenManager->HideView(model::ViewType::Battler, false);
  ScreenManager->ClearHistory(model::ViewType::ClansMenuView);
  ScreenManager->OpenPanelByView(model::ViewType::ClanPlayerProfileView, playerId, true, true);
}

}  // namespace orvik::features::battler
