/*
 * Feeds a rating panel from the rows that Requests holds, and keeps them fresh through an updater.
 * Please attaches the view and must come before Show, which does nothing without one. Show draws
 * what is already held and starts the updater, whose step runs RequestUpdate: it sends the read,
 * waits, and redraws through UpdateRatingsList. Week and tab clicks change the two choice flags
 * first, so every later lookup of rows, title and rewards follows them. _isShown gates the redraw,
 * so a reply that lands after Hide, a detach or the game's stop draws nothing.
 */
#include "features/sieges/screens/siege_ratings_mediator.h"

#include "config/realms/realms_config.h"
#include "config/sieges/boss_siege_config.h"
#include "features/battler/league/battler_rewards.h"
#include "features/ratings/ratings_updater.h"
#include "features/sieges/requests/siege_requests.h"
#include "features/sieges/screens/siege_ui_contracts.h"
#include "framework/events/notifier.h"
#include "generic/numbers/big_number.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/wait.h"
#include "generic/text/string_extensions.h"
#include "localization/localization_interface.h"
#include "model/events/global_events.h"
#include "model/loot/loot_ui_data.h"
#include "model/players/profile_helper.h"
#include "model/players/user_profile.h"
#include "model/ratings/ratings_helper.h"
#include "model/realm/realms_controller.h"
#include "model/time/date_time_provider.h"
#include "net/requests/refusal.h"
#include "net/requests/request_controller.h"
#include "ui/battler/rating_panel.h"
#include "ui/models/ui_helper.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::features::sieges {

namespace {

// The task is taken by value, so the coroutine's frame keeps it alive between frames. A null or
// finished task ends the wait at once.
generic::Steps WaitFor(std::shared_ptr<net::RequestTask> task) {
  while (task && !task->IsDone) co_yield generic::NextFrame();
}

// The updater's step, which ends at once once the mediator is gone.
generic::Steps Refresh(generic::Ref<SiegeRatingsMediator> self, bool force, bool spinner) {
  if (auto* mediator = self.Get()) co_yield mediator->RequestUpdate(force, spinner);
}

// The handler does nothing with the exception; RequestUpdate still sees the failure through
// Success() and leaves the table as drawn.
void IgnoreErrors(net::RequestTask& task) {
  task.AddErrorHandler(net::RequestTask::ErrorHandler::Closure([](const model::NetworkingException&) {}));
}

// The word "null" counts as blank, so a clan prefix that arrives that way is not drawn as a word
// beside the player's name.
std::string Literal(const std::string& text) {
  return generic::IsBlank(text) || text == "null" ? std::string() : ui::UIHelper::Literal(text);
}

}  // namespace

SiegeRatingsMediator::SiegeRatingsMediator(ISiegeUIMediator* baseMediator) : BaseMediator(baseMediator) {}

// Defined here because the header only forward-declares RatingsUpdater, and the unique_ptr needs
// the full type to delete it.
SiegeRatingsMediator::~SiegeRatingsMediator() = default;

std::string SiegeRatingsMediator::Text(std::string_view key) const {
  return Localization ? Localization->Get(key) : std::string(key);
}

void SiegeRatingsMediator::OnInjected() {
  // Without a clock or an executor there is no updater: Show then only sets the flags, and a week
  // click draws just the rows already held.
  if (DateTimeProvider && RoutineExecutor)
    _updater = std::make_unique<ratings::RatingsUpdater>(*DateTimeProvider, *RoutineExecutor);
  if (GlobalNotifier)
    GlobalNotifier->Please<model::GlobalEvents::GameStopped>(true, this,
                                                             &SiegeRatingsMediator::OnGameStopped);
}

void SiegeRatingsMediator::OnDispose() {
  if (GlobalNotifier)
    GlobalNotifier->Please<model::GlobalEvents::GameStopped>(false, this,
                                                             &SiegeRatingsMediator::OnGameStopped);
  if (_updater) _updater->Stop();
}

const model::RatingPeriod& SiegeRatingsMediator::CurrentPeriod() const {
  return RealmsController->SiegeCurrentPeriod();
}

const model::RatingPeriod& SiegeRatingsMediator::PreviousPeriod() const {
  return RealmsController->SiegePreviousPeriod();
}

std::shared_ptr<const config::BaseSiegeEntry> SiegeRatingsMediator::SelectedSiegeEntry() const {
  // A configId of 0 means the period has no siege, so the config is not asked.
  const std::int32_t id = SelectedPeriod().configId;
  return id == 0 ? nullptr : GetSiegeEntry(id);
}

std::shared_ptr<const config::BossSiegeEntry> SiegeRatingsMediator::GetSiegeEntry(
    std::int32_t configId) const {
  return BossSiegeConfig ? BossSiegeConfig->GetSiegeEntry(configId) : nullptr;
}

// Prepares the read but leaves sending to the caller, so the error handlers are in place before it
// goes out. The updater's reads pass false and fail quietly; PreloadRatingsRoutine passes true.
std::shared_ptr<net::RequestTask> SiegeRatingsMediator::GetRating(std::int32_t period, bool processErrors) {
  auto task = Requests->RequestRatings(period);
  if (task && !processErrors) IgnoreErrors(*task);
  // The read the screen waits for as it opens: a refusal is told, a lost connection stops the game.
  if (task && processErrors && NetworkingNotifier)
    net::GoOnWhenRefused(*task, *RequestController, *NetworkingNotifier);
  return task;
}

// count comes back through the reference. Show and OnWeekClick use it to tell whether rows are
// held; UpdateRatingsList gives it to the panel as the total.
const std::vector<model::RatingItem>& SiegeRatingsMediator::GetRatings(std::int32_t period, bool clan,
                                                                       std::int32_t& count) const {
  return Requests->GetRatings(period, clan, count);
}

void SiegeRatingsMediator::Please(ISiegeUIView* view, bool subscribe) {
  // Detaching works on the stored view, not the argument, so View may be cleared only after the
  // header's handler is removed.
  if (subscribe) View = view;
  if (View)
    if (auto* panel = View->RatingPanel())
      if (auto* header = panel->Header())
        header->WeekButtonClicked.Please(subscribe, this, &SiegeRatingsMediator::OnWeekClick);
  if (subscribe) return;
  View = nullptr;
  _isShown = false;
  if (_updater) _updater->Stop();
}

void SiegeRatingsMediator::Show(std::optional<bool> clanRating) {
  if (!View || _isShown) return;
  _isShown = true;
  // The tab is set before the held rows are looked up, since the lookup depends on it. A second
  // Show while shown returns earlier and leaves the tab alone.
  if (clanRating) SetIsClanRating(*clanRating);
  if (!_updater) return;
  generic::Ref<SiegeRatingsMediator> self(this);
  _updater->Launch([self](bool force, bool spinner) { return Refresh(self, force, spinner); },
                   [self] {
                     // The end is that of the current week even while the previous one is shown;
                     // once the mediator is gone it is the largest date.
                     auto* mediator = self.Get();
                     return mediator ? mediator->CurrentPeriodEnd() : generic::DateTime::MaxValue();
                   });
  std::int32_t count = 0;
  GetRatings(SelectedPeriod().period, IsClanRating(), count);
  // Rows alone are not enough: with 40 rows held but no siege in the selected week, nothing is
  // drawn yet and the updater gets Force(true).
  const bool cached = SelectedSiegeEntry() && count > 0;
  if (cached) {
    if (auto* panel = View->RatingPanel()) panel->ShowRating();
    UpdateRatingsList(true);
  }
  _updater->Force(!cached);
}

generic::Steps SiegeRatingsMediator::RequestUpdate(bool wasForce, bool spinner) {
  // The period is fixed when the step starts. If the week changes during the wait, the redraw
  // below shows the rows held for the newly selected week.
  auto task = GetRating(SelectedPeriod().period, false);
  if (!task) co_return;
  // A task finished before it is sent has nothing new to draw.
  if (task->IsDone) co_return;
  net::Send(task, *RequestController, spinner ? net::RequestSpinner::Show : net::RequestSpinner::None);
  co_yield WaitFor(task);
  if (task->Success()) UpdateRatingsList(wasForce);
}

void SiegeRatingsMediator::OnWeekClick(bool next) {
  // There are only two weeks, so next means the current one and its opposite the previous one.
  _isPreviousWeek = !next;
  std::int32_t count = 0;
  GetRatings(SelectedPeriod().period, IsClanRating(), count);
  // With no rows held for the chosen week, the table drawn before stays until a read succeeds.
  if (count >= 1) UpdateRatingsList(true);
  if (_updater && _isShown) _updater->Force(count < 1);
}

// Needs no new read: a request names only the period, and the tab merely picks which of its rows
// GetRatings returns.
void SiegeRatingsMediator::OnPlayersTabClick() {
  if (!_isShown) return;
  SetIsClanRating(false);
  UpdateRatingsList(true);
}

void SiegeRatingsMediator::OnClansTabClick() {
  if (!_isShown) return;
  SetIsClanRating(true);
  UpdateRatingsList(true);
}

void SiegeRatingsMediator::UpdateRatingsList(bool resetPosition) {
  if (!View || !_isShown) return;
  ui::RatingPanel* panel = View->RatingPanel();
  if (!panel) return;
  if (!panel->IsActive()) panel->ShowRating();
  panel->ClearRating();
  std::int32_t total = 0;
  const std::vector<model::RatingItem>& rows = GetRatings(SelectedPeriod().period, IsClanRating(), total);
  std::optional<Avatars> avatars;
  if (!IsClanRating()) avatars = GetAvatars(rows);
  const bool showLocation =
      RealmsConfig && UserProfile && RealmsConfig->GetConfig(UserProfile->RealmId()).ShowLocation;
  std::int32_t previousPlace = 0;
  for (const model::RatingItem& row : rows) {
    // A gap in places gets a separator: for 1, 2, 3, 57 one goes before 57, as 57 is not 3 + 1. A
    // table that starts at place 5 opens with one, because previousPlace starts at 0.
    if (row.Place != previousPlace + 1) panel->AddRatingData({.IsSeparator = true});
    panel->AddRatingData(GetRatingData(row, showLocation, avatars ? &*avatars : nullptr, nullptr));
    previousPlace = row.Place;
  }
  if (auto* header = panel->Header()) {
    auto entry = SelectedSiegeEntry();
    header->SetTitle(entry ? Text(entry->NameID) : std::string());
  }
  panel->UpdateRating(resetPosition, _isPreviousWeek, false, true, "");
  panel->SetRatingTotal(total);
  UpdatePlaceRewards();
}

void SiegeRatingsMediator::UpdatePlaceRewards() {
  battler::BattlerRatingRewardsPanel* rewards = View ? View->PlaceRewardsPanel() : nullptr;
  if (rewards == nullptr) return;
  auto entry = SelectedSiegeEntry();
  // The cast gives null both for a missing config and for one that offers no place rewards; either
  // way rows stays empty and the panel is hidden below.
  const auto* getter = dynamic_cast<const config::ISiegeRewardsGetter*>(BossSiegeConfig.Get());
  std::vector<model::WeeklyRatingsRewardUIItemData> rows;
  // What each place of the table shown earns this week stands under the rows, in both layouts: a week of
  // a few places otherwise stood over an empty frame down to the buttons.
  if (entry && getter && RatingsHelper) {
    std::vector<std::shared_ptr<model::LootUIItemData>> loot;
    RatingsHelper->AddRewards(getter->GetPlaceRewards(entry->ID, IsClanRating(), false), {}, rows, loot,
                              true);
  }
  if (rows.empty()) {
    rewards->HideRewards();
    View->SetPlaceRewardsShown(false);
    return;
  }
  rewards->ShowRewards();
  rewards->UpdateRewards(rows, {}, {}, {}, 0, Text("RATINGS_REWARDS"));
  View->SetPlaceRewardsShown(true);
}

generic::Steps SiegeRatingsMediator::PreloadRatingsRoutine(std::function<void(bool, bool)> result) {
  // Asks for the current week whatever week is selected.
  auto task = GetRating(CurrentPeriod().period, true);
  // A task that is already done is not sent; its outcome is reported as it stands.
  if (task && !task->IsDone) net::Send(task, *RequestController, net::RequestSpinner::Show);
  co_yield WaitFor(task);
  const bool loaded = task && task->Success();
  const bool refused = task && task->Exception && net::GoesOnFrom(*task->Exception);
  // Success gives (true, false), a refusal (false, true), and a lost connection or no task at all
  // (false, false).
  if (result) result(loaded, !loaded && refused);
}

SiegeRatingsMediator::Avatars SiegeRatingsMediator::GetAvatars(
    const std::vector<model::RatingItem>& rows) const {
  std::vector<std::string> ids;
  // Rows with no player record or a blank avatar are skipped, and GetRatingData then leaves their
  // picture unset.
  for (const model::RatingItem& row : rows)
    if (row.Player && !generic::IsBlank(row.Player->Avatar)) ids.push_back(row.Player->Avatar);
  if (!ProfileHelper) return {};
  return ProfileHelper->AvatarInfos(ids, true, false);
}

ui::BattlerRatingUIItemData SiegeRatingsMediator::GetRatingData(const model::RatingItem& score,
                                                                bool showLocation, const Avatars* avatars,
                                                                const ScoreText& scoreToString) {
  ui::BattlerRatingUIItemData row;
  const std::string id = score.Id.value_or("");
  if (score.IsClan) {
    const std::optional<std::string> clan = UserProfile ? UserProfile->ClanId() : std::nullopt;
    // A player with no clan owns no clan row, even one whose missing id became an empty string.
    row.IsOwnRating = clan && *clan == id;
  } else {
    row.IsOwnRating = UserProfile && UserProfile->Id() == id;
  }
  row.Id = id;
  row.Place = score.Place;
  // A score is an amount, grouped by the one formatter as every other screen's are.
  row.Score = scoreToString ? scoreToString(score.Score)
                            : generic::BigNumber::Grouped(static_cast<double>(score.Score));
  row.IsClanRating = score.IsClan;
  row.ShowLocation = showLocation;
  // The click handlers travel with the row and may outlive the mediator; through this reference a
  // late click does nothing.
  generic::Ref<SiegeRatingsMediator> self(this);
  if (score.IsClan) {
    if (score.Clan) {
      row.PlayerName = Literal(score.Clan->Name);
      row.Logo = score.Clan->Logo;
      row.Flag = score.Clan->Location.value_or("");
    }
    row.ClickedId = [self](const std::string& clicked) {
      if (auto* mediator = self.Get()) mediator->OnClanScoreClicked(clicked);
    };
  } else {
    if (score.Player) {
      row.PlayerName = ui::UIHelper::AppendFormattedClanPrefix(Literal(score.Player->Name),
                                                               Literal(score.Player->ClanPrefixData.Prefix));
      if (avatars) {
        const std::string avatar = score.Player->Avatar;
        if (auto found = avatars->find(avatar); found != avatars->end()) row.Avatar = found->second;
      }
      row.Flag = score.Player->Location;
      row.Rank = score.Player->Rank;
    }
    row.ClickedId = [self](const std::string& clicked) {
      if (auto* mediator = self.Get()) mediator->OnPlayerScoreClicked(clicked);
    };
  }
  // Also covers a row whose clan or player record is missing, since its flag was never filled.
  if (row.Flag.empty()) row.Flag = "WOR";
  return row;
}

// Virtual, and reached from the row's handler through the mediator, so a derived class can answer
// the click in its own way.
void SiegeRatingsMediator::OnPlayerScoreClicked(const std::string& playerId) {
  if (!ScreenManager) return;
  ScreenManager->ClearHistory(model::ViewType::ClansMenuView);
  ScreenManager->OpenPanelByView(model::ViewType::ClanPlayerProfileView, playerId, true, true);
}

void SiegeRatingsMediator::OnClanScoreClicked(const std::string& clanId) {
  if (!ScreenManager) return;
  ScreenManager->ClearHistory(model::ViewType::ClansMenuView);
  ScreenManager->OpenPanelByView(model::ViewType::ClanProfileView, clanId, true, true);
}

// Keeps the view and the week and tab choice, so the next Show opens on the same table unless it
// is given a tab.
void SiegeRatingsMediator::Hide() {
  if (!View) return;
  _isShown = false;
  if (_updater) _updater->Stop();
  if (auto* panel = View->RatingPanel()) panel->HideRating();
}

// Unlike Hide, leaves the panel as drawn and needs no view.
void SiegeRatingsMediator::OnGameStopped(model::StopArgs) {
  _isShown = false;
  if (_updater) _updater->Stop();
}

}  // namespace orvik::features::sieges
