/*
 * Drives the weekly ratings screen from two pieces of state, the shown period and the player or
 * clan tab, and redraws it from the standings the ratings controller holds. Requests run as
 * routines that wait for the answer and then call UpdateView, which reads that state afresh. While
 * the screen is open, an updater repeats the request for the current week. ShowRatingsCommand
 * shares the mediator's period: it settles it and fetches its standings before opening the screen,
 * so Initialize can draw at once.
 */
#include "features/ratings/ratings_ui_mediator.h"

#include <algorithm>

#include "config/loot/loot_config.h"
#include "config/ratings/weekly_ratings_config.h"
#include "config/realms/realms_config.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/wait.h"
#include "generic/text/string_extensions.h"
#include "model/events/clicker_events.h"
#include "model/events/global_events.h"
#include "model/events/realm_events.h"
#include "model/mail/letters.h"
#include "model/mail/mail_controller.h"
#include "model/players/profile_helper.h"
#include "model/players/user_profile.h"
#include "model/ratings/rating_services.h"
#include "model/ratings/ratings_helper.h"
#include "model/realm/realms_controller.h"
#include "model/time/date_time_provider.h"
#include "model/ui/view_type.h"
#include "net/requests/request_task.h"
#include "ui/models/ui_helper.h"
#include "ui/popups/popup_callbacks.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::features::ratings {

using model::ViewType;

namespace {

// Waits for a request task; nothing to wait for without one.
generic::Steps WaitFor(std::shared_ptr<net::RequestTask> task) {
  while (task && !task->IsDone) co_yield generic::NextFrame();
}

// A blank name and the literal word "null" both come out as an empty string; other text goes
// through UIHelper::Literal before it reaches a label.
std::string Literal(const std::string& text) {
  return generic::IsBlank(text) || text == "null" ? std::string() : ui::UIHelper::Literal(text);
}

// The updater's refresh, which ends at once once the screen's mediator is gone.
generic::Steps Refresh(generic::Ref<RatingsUIMediator> self, bool force, bool spinner) {
  // The reference is a by-value parameter, so it lives in the routine's own frame and is looked up
  // when the routine runs, not when it is created.
  if (auto* mediator = self.Get()) co_yield mediator->RequestUpdate(force, spinner);
}

}  // namespace

// The updater takes references to two injected services, so it can't be built before injection is
// done.
void RatingsUIMediator::OnInjected() {
  _updater = std::make_unique<RatingsUpdater>(*DateTimeProvider, *RoutineExecutor);
}

// The period is left as it stands, since ShowRatingsCommand has set it beforehand. Handlers go on
// before UpdateView, so the view has its CurrentTime source by the time UpdateTimer is called.
void RatingsUIMediator::Initialize(const std::vector<std::any>& initParams) {
  if (!InitializeView(initParams)) return;
  View->HideRules();
  View->HideRewards();
  Please(true);
  _scrollToOwn = true;
  UpdateView();
  // The updater's callbacks hold a checked reference instead of a bare pointer, so a call that
  // comes after the mediator is gone finds null.
  generic::Ref<RatingsUIMediator> self(this);
  _updater->Launch([self](bool force, bool spinner) { return Refresh(self, force, spinner); },
                   [self]() {
                     // With no mediator left there is no week to end, so the furthest possible
                     // date is given.
                     auto* mediator = self.Get();
                     return mediator ? mediator->RealmsController->RatingsCurrentPeriod().end
                                     : generic::DateTime::MaxValue();
                   });
}

// Handlers come off first, while View can still be reached; RemoveView comes last.
void RatingsUIMediator::Remove() {
  Please(false);
  if (_updater) _updater->Stop();
  RemoveView();
}

// Puts on or takes off the same set of handlers, so a handler added here is also removed by
// Remove. The notifiers are handled before the view is checked, so they are released even if the
// view has already gone.
void RatingsUIMediator::Please(bool subscribe) {
  ClickerNotifier->Please<model::ClickerEvents::NewLevelReached>(subscribe, this,
                                                                 &RatingsUIMediator::NewLevelReached);
  GlobalNotifier->Please<model::GlobalEvents::GameStopped>(subscribe, this,
                                                           &RatingsUIMediator::OnGameStopped);
  RealmNotifier->Please<model::RealmEvents::DayChanged>(subscribe, this, &RatingsUIMediator::OnDayChanged);
  WeeklyRatingsUIView* view = View.Get();
  if (!view) return;
  view->BackButtonClicked.Please(subscribe, this, &RatingsUIMediator::OnExitView);
  // Both arrows share one handler because there are just two weeks to move between.
  view->NextButtonClicked.Please(subscribe, this, &RatingsUIMediator::SwitchPeriod);
  view->PrevButtonClicked.Please(subscribe, this, &RatingsUIMediator::SwitchPeriod);
  view->RatingTypeClicked.Please(subscribe, this, &RatingsUIMediator::OnRatingTypeClick);
  view->RulesButtonClicked.Please(subscribe, this, &RatingsUIMediator::OnRulesClick);
  view->RulesBackButtonClicked.Please(subscribe, this, &RatingsUIMediator::OnRulesBack);
  view->RulesRewardsButtonClicked.Please(subscribe, this, &RatingsUIMediator::ShowRewards);
  view->RewardsBackButtonClicked.Please(subscribe, this, &RatingsUIMediator::OnRewardsBack);
  view->RewardsGetButtonClicked.Please(subscribe, this, &RatingsUIMediator::OnRewardsGet);
  view->ItemClicked.Please(subscribe, this, &RatingsUIMediator::OnItemClick);
  view->LootInfoClicked.Please(subscribe, this, &RatingsUIMediator::OnLootClick);
  if (subscribe) {
    // The clock is captured by itself, so the view's time source does not depend on the mediator.
    const model::IDateTimeProvider* time = DateTimeProvider;
    view->CurrentTime = [time] { return time->GetOnlineSyncTime(); };
  } else {
    view->CurrentTime = nullptr;
  }
}

// Any period that is not the previous one counts as the current, including the initial 0 and a
// week that has since dropped out of range.
const model::RatingPeriod& RatingsUIMediator::ShownPeriod() const {
  const model::RatingPeriod& previous = RealmsController->RatingsPreviousPeriod();
  return _actualPeriod == previous.period ? previous : RealmsController->RatingsCurrentPeriod();
}

// Redraws the whole list from the standings on hand, without asking for new ones. With no view or
// no config entry it returns before changing anything, and a pending scroll to the player's own
// row stays pending.
void RatingsUIMediator::UpdateView() {
  WeeklyRatingsUIView* view = View.Get();
  if (!view) return;
  const model::RatingPeriod& shown = ShownPeriod();
  // Compares addresses, not values: ShownPeriod returns a reference to one of the controller's two
  // periods, and this tells which. Returning a copy there would break the test.
  const bool previous = &shown == &RealmsController->RatingsPreviousPeriod();
  auto entry = RatingsConfig->GetRatingEntry(shown.configId);
  if (!entry) return;
  std::int32_t total = 0;
  const std::vector<model::RatingItem>& rows =
      RatingsController->GetRatings(_actualPeriod, _isClanRating, total);
  const config::RealmConfig realm = RealmsConfig->GetConfig(UserProfile->RealmId());
  view->SetData(*entry, previous);
  view->SetTabsState(_isClanRating);
  view->SetTotalInfo(total);
  view->UpdateTimer(shown.end);
  view->ClearItems();

  // Avatars are looked up in one call for the whole list, and just on the player tab; a row whose
  // avatar is not found keeps the default.
  std::map<std::string, std::shared_ptr<const model::IAvatar>> avatars;
  if (!_isClanRating) {
    std::vector<std::string> ids;
    for (const auto& row : rows)
      if (row.Player && !generic::IsBlank(row.Player->Avatar)) ids.push_back(row.Player->Avatar);
    avatars = ProfileHelper->AvatarInfos(ids, true, false);
  }
  const std::string& userId = UserProfile->Id();
  const std::optional<std::string> clanId = UserProfile->ClanId();
  std::int32_t previousRank = 0;
  for (const model::RatingItem& row : rows) {
    WeeklyRatingsUIItemData data;
    data.ID = row.Id.value_or("");
    data.IsClan = row.IsClan;
    // A player without a clan has no own row on the clan tab.
    data.IsOwnRating = row.IsClan ? (clanId && row.Id == *clanId) : row.Id == userId;
    data.Score = static_cast<double>(row.Score);
    data.ScoreIcon = entry->CurrencyIcon;
    data.Rank = row.Place;
    data.ShowLocation = realm.ShowLocation;
    if (row.IsClan && row.Clan) {
      data.Name = Literal(row.Clan->Name);
      data.ClanPrefix = Literal(row.Clan->Prefix);
      data.Logo = row.Clan->Logo;
      data.ClanPrivacy = row.Clan->Privacy;
      data.Flag = row.Clan->Location.value_or("");
    } else if (row.Player) {
      data.Name = Literal(row.Player->Name);
      data.ClanPrefix = Literal(row.Player->ClanPrefixData.Prefix);
      data.ClanPrivacy = row.Player->ClanPrefixData.Privacy;
      data.Flag = row.Player->Location;
      data.IsClanLeader = row.Player->Rank == model::ClanRank::Leader;
      if (!_isClanRating)
        if (auto avatar =
                avatars.find(generic::IsBlank(row.Player->Avatar) ? std::string() : row.Player->Avatar);
            avatar != avatars.end())
          data.Avatar = avatar->second;
    }
    // A gap in the places gets a separator. For places 1, 2, 3, 50 the last row is compared with 3
    // + 1 = 4, so the separator goes in before 50. The first row never gets one, because
    // previousRank is still 0.
    if (previousRank > 0 && row.Place != previousRank + 1)
      view->AddItem(WeeklyRatingsUIItemData{.IsSeparator = true});
    view->AddItem(std::move(data));
    // Read from row, since data has just been moved into the view.
    previousRank = row.Place;
  }
  view->UpdateItems();
  // The jump happens once per opening or week switch. Later refreshes leave the list where the
  // player scrolled it.
  if (_scrollToOwn) {
    view->ScrollToOwn();
    _scrollToOwn = false;
  }
}

// The answer redraws whatever week and tab are shown when it arrives, which may differ from the
// period asked for. If the screen was closed meanwhile, UpdateView finds no view and does nothing.
generic::Steps RatingsUIMediator::Request(std::int32_t period, bool spinner) {
  auto task = RatingsController->RequestRatingUpdate(period, spinner);
  co_yield WaitFor(task);
  // A failed request leaves the list as it was.
  if (task && task->Success()) UpdateView();
}

generic::Steps RatingsUIMediator::RequestUpdate(bool, bool) { return Request(0, false); }

// Toggles between the two weeks: with current 12 and previous 11, 12 goes to 11, and 11 or any
// other value goes to 12.
void RatingsUIMediator::SwitchPeriod() {
  const model::RatingPeriod& current = RealmsController->RatingsCurrentPeriod();
  const model::RatingPeriod& next =
      _actualPeriod == current.period ? RealmsController->RatingsPreviousPeriod() : current;
  _actualPeriod = next.period;
  std::int32_t total = 0;
  // Standings already on hand for this tab are drawn at once and refreshed without a spinner. With
  // none, the old list stays under the spinner until the answer comes, and the scroll to the own
  // row waits for it.
  const bool cached = !RatingsController->GetRatings(_actualPeriod, _isClanRating, total).empty();
  _scrollToOwn = true;
  if (cached) UpdateView();
  RoutineExecutor->StartRoutine(Request(_actualPeriod, !cached));
}

// Each tab remembers its own scroll position. The old one is saved before the flag flips, and the
// new one is restored after UpdateView has rebuilt the rows. Nothing is requested here.
void RatingsUIMediator::OnRatingTypeClick(bool isClanRating) {
  WeeklyRatingsUIView* view = View.Get();
  if (!view || isClanRating == _isClanRating) return;
  _scrollPositions[_isClanRating] = view->ScrollPosition();
  _isClanRating = isClanRating;
  UpdateView();
  view->SetScrollPosition(_scrollPositions[_isClanRating]);
}

// A new level matters to the standings just when the rating counts completed levels; for other
// types the event is ignored.
void RatingsUIMediator::NewLevelReached(std::int32_t) {
  if (RatingsController->CurrentRatingType() == config::RatingStatType::CompletedLevels && _updater)
    _updater->Force(false);
}

// The realm may stop running ratings when the day turns, and the screen is then left for the HUD.
void RatingsUIMediator::OnDayChanged() {
  if (!RealmsController->RatingsEnabled(UserProfile->RealmId())) OnExitView();
}

void RatingsUIMediator::OnGameStopped(model::StopArgs) {
  if (_updater) _updater->Stop();
}

void RatingsUIMediator::OnExitView() {
  ScreenManager->OpenPanelByView(ViewType::GameHUDView, {}, true, true);
}

void RatingsUIMediator::OnItemClick(bool isClan, std::string id) {
  ScreenManager->ClearHistory(ViewType::ClansMenuView);
  ScreenManager->OpenPanelByView(isClan ? ViewType::ClanProfileView : ViewType::ClanPlayerProfileView, id,
                                 true, true);
}

void RatingsUIMediator::OnLootClick(std::int32_t id) {
  if (id <= 0 || !HeroesInfoHelper) return;
  // An id without a config entry still reaches ViewInfo, with the type None.
  auto entry = (*LootConfig)[id];
  ui::popup_callbacks::ViewInfo(*HeroesInfoHelper, *LootDescriber, id,
                                entry ? entry->Type() : config::LootType::None);
}

void RatingsUIMediator::OnRulesClick() {
  if (auto* view = View.Get()) view->ShowRules();
}

void RatingsUIMediator::OnRulesBack() {
  if (auto* view = View.Get()) view->HideRules();
}

void RatingsUIMediator::OnRewardsBack() {
  if (auto* view = View.Get()) view->HideRewards();
}

void RatingsUIMediator::OnRewardsGet() { ScreenManager->OpenPanelByView(ViewType::MailView, {}, true, true); }

// Collects the rewards of the shown week for the open tab. The player tab fills one list; the clan
// tab fills three, which the panel draws in the order rewards, members, leaders. Each AddRewards
// call is handed the same medals list.
void RatingsUIMediator::ShowRewards() {
  WeeklyRatingsUIView* view = View.Get();
  if (!view) return;
  auto entry = RatingsConfig->GetRatingEntry(ShownPeriod().configId);
  if (!entry) return;
  // Takes the rows by value, so the sort works on its own copy. Scores 100, 500, 300 become 500,
  // 300, 100, and equal scores keep their config order.
  auto byScore = [](model::ScoreRewards rows) {
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a->Score > b->Score; });
    return rows;
  };
  std::vector<model::WeeklyRatingsRewardUIItemData> rewards, members, leaders;
  std::vector<std::shared_ptr<model::LootUIItemData>> medals;
  if (!_isClanRating) {
    RatingsHelper->AddRewards(RatingsConfig->GetRatingPlaceRewards(entry->ID, false, false),
                              byScore(RatingsConfig->GetRatingScoreRewards(entry->ID, false, false)), rewards,
                              medals, false);
  } else {
    // The same pair of flags serves two lists: the score rewards found with it go to the leaders,
    // the place rewards to the clan's own list.
    RatingsHelper->AddRewards({}, byScore(RatingsConfig->GetRatingScoreRewards(entry->ID, true, false)),
                              leaders, medals, false);
    RatingsHelper->AddRewards(RatingsConfig->GetRatingPlaceRewards(entry->ID, true, false), {}, rewards,
                              medals, false);
    RatingsHelper->AddRewards(RatingsConfig->GetRatingPlaceRewards(entry->ID, false, true),
                              byScore(RatingsConfig->GetRatingScoreRewards(entry->ID, false, true)), members,
                              medals, false);
    // The separator goes into the members list because that one is drawn right before the leaders.
    // Without leader rewards there is nothing to set apart.
    if (!leaders.empty()) RatingsHelper->AddClanLeaderSeparator(members);
  }
  // Counts the weekly ratings letters in the inbox. Zero, also the result without a mail
  // controller, makes the panel hide its get button.
  std::int32_t letters = 0;
  if (MailController)
    for (const auto& letter : MailController->IncomeLetters())
      if (letter && letter->Type == model::MailType::WeeklyRatingsMail) ++letters;
  view->ShowRewards(rewards, members, leaders, medals, letters);
}

// Keeps the mediator's period if it is still one of the two on offer and otherwise moves it to the
// current. With current 12 and previous 11, a leftover 10 becomes 12, while 11 stays.
void ShowRatingsCommand::AssignPeriod() {
  const std::int32_t actual = RatingsMediator->ActualPeriod();
  const std::int32_t current = RealmsController->RatingsCurrentPeriod().period;
  if (actual != current && actual != RealmsController->RatingsPreviousPeriod().period)
    RatingsMediator->SetActualPeriod(current);
}

void ShowRatingsCommand::Execute() {
  if (!RealmsController->RatingsEnabled(UserProfile->RealmId())) return;
  RoutineExecutor->StartRoutine(Retained(Open()));
}

generic::Steps ShowRatingsCommand::Open() {
  AssignPeriod();
  auto task = RatingsController->RequestRatingUpdate(RatingsMediator->ActualPeriod(), true);
  co_yield WaitFor(task);
  // Without a task or a successful answer the screen is not opened, and the player stays where
  // they were.
  if (!task || !task->Success()) co_return;
  // Checked again because the week may have turned during the wait: if current goes from 12 to 13,
  // a chosen 12 is now the previous week and stays, but 11 has dropped out and becomes 13.
  AssignPeriod();
  ScreenManager->OpenPanelByView(ViewType::WeeklyRatingsView, {}, true, true);
}

}  // namespace orvik::features::ratings
