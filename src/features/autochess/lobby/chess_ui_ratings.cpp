// The lobby's season standings: fetching them, refreshing them while the panel is open, the rows and
// the header, the period switch and the rewards page.
#include <algorithm>

#include "config/chess/chess_config.h"
#include "config/chess/chess_entries.h"
#include "config/realms/realms_config.h"
#include "features/autochess/lobby/chess_ratings_panel.h"
#include "features/autochess/lobby/chess_ui_mediator.h"
#include "features/autochess/requests/chess_requests.h"
#include "generic/routines/routine_executor.h"
#include "generic/text/string_extensions.h"
#include "localization/localization_interface.h"
#include "model/events/ui_events.h"
#include "model/players/profile_helper.h"
#include "model/players/user_profile.h"
#include "model/ratings/ratings_helper.h"
#include "model/time/date_time_provider.h"
#include "net/requests/refusal.h"
#include "net/requests/request_controller.h"
#include "net/requests/request_task.h"
#include "ui/battler/rating_panel.h"
#include "ui/models/ui_helper.h"
#include "ui/screens/spinner_interface.h"

namespace orvik::features::autochess {

namespace {

// The score icon of every row.
constexpr const char* kScoreIcon = "chess_score";

}  // namespace

// The view can be gone while a fetch is still on its way, so the panel is looked up afresh at each
// use and callers take null as nothing to do.
ChessRatingsPanel* ChessUIMediator::Ratings() const {
  ChessUIView* view = View.Get();
  return view != nullptr ? view->RatingsPanel() : nullptr;
}

// With 7 as the current period this gives 7, or 6 once the player has switched back. The fetch and
// the profile popup both ask here, so they agree on the period.
std::int32_t ChessUIMediator::ShownRatingsPeriod() const {
  return _isPrevRatingsPeriod ? _currentPeriod - 1 : _currentPeriod;
}

// One list serves both connecting and disconnecting, so a signal added here is also released when
// subscribe is false.
void ChessUIMediator::PleaseRatings(bool subscribe) {
  ChessRatingsPanel* panel = Ratings();
  if (panel == nullptr) return;
  panel->RatingsBackClicked.Please(subscribe, this, &ChessUIMediator::OnRatingsBackClick);
  panel->RewardsClicked.Please(subscribe, this, &ChessUIMediator::OnRewardsClick);
  panel->RewardsBackClicked.Please(subscribe, this, &ChessUIMediator::OnRewardsBackClick);
  panel->RewardClicked.Please(subscribe, this, &ChessUIMediator::OnRewardClick);
  panel->UserClicked.Please(subscribe, this, &ChessUIMediator::OnUserClick);
  panel->UserWatchClicked.Please(subscribe, this, &ChessUIMediator::OnWatchUserClick);
  if (ui::BattlerRatingHeader* header = panel->Header())
    header->WeekButtonClicked.Please(subscribe, this, &ChessUIMediator::OnSomePeriodClick);
}

void ChessUIMediator::OnRatingsClick() {
  ChessRatingsPanel* panel = Ratings();
  if (panel == nullptr) return;
  // The spinner stays up until the fetch ends: UpdateRatingsPanel drops it on an answer, and
  // UpdateRatings drops it on a failure.
  Spinner->Toggle(true, this);
  // Show has to come before the routine starts, since the routine ends at once when it finds the
  // panel not shown.
  panel->Show();
  RestartRatingsRoutine();
}

void ChessUIMediator::RestartRatingsRoutine() {
  // The old loop is stopped first, so reopening the panel never leaves two loops fetching side by
  // side.
  StopUpdateRatings();
  _ratingsRoutine = RoutineExecutor->StartRoutine(UpdateRatingsRoutine());
}

void ChessUIMediator::OnRatingsBackClick() {
  StopUpdateRatings();
  if (ChessRatingsPanel* panel = Ratings()) {
    panel->HideRewards();
    panel->Hide();
  }
}

void ChessUIMediator::StopUpdateRatings() {
  RoutineExecutor->StopRoutine(_ratingsRoutine);
  _ratingsRoutine.reset();
}

void ChessUIMediator::OnRewardsClick() {
  ChessRatingsPanel* panel = Ratings();
  // The season is known only after an answer whose period the config holds, so a click before that
  // does nothing.
  if (panel == nullptr || !_selectedSeason) return;
  std::vector<model::WeeklyRatingsRewardUIItemData> rows;
  std::vector<std::shared_ptr<model::LootUIItemData>> loot;
  RatingsHelper->AddRewards(ChessConfig->GetPlaceRewards(*_selectedSeason),
                            ChessConfig->GetScoreRewards(*_selectedSeason), rows, loot, false);
  panel->ShowRewards(rows);
}

void ChessUIMediator::OnRewardsBackClick() {
  if (ChessRatingsPanel* panel = Ratings()) panel->HideRewards();
}

void ChessUIMediator::OnRewardClick(std::int32_t id) { RatingsHelper->ShowLootPopup(id); }

void ChessUIMediator::OnSomePeriodClick(bool onNextWeek) {
  // The flag is the reverse of the argument: true asks for the current period, false for the one
  // before it.
  _isPrevRatingsPeriod = !onNextWeek;
  Spinner->Toggle(true, this);
  // This is a single fetch beside the refresh loop. The loop keeps its own pace, and its next
  // round reads the newly chosen period too.
  RoutineExecutor->StartRoutine(UpdateRatings(true));
}

void ChessUIMediator::OnUserClick(bool, std::string id) {
  UINotifier->Notify<model::UIEvents::ShowChessProfile>(std::move(id), ShownRatingsPeriod());
}

generic::Steps ChessUIMediator::UpdateRatings(bool asked) {
  // The steps outlive a frame and the mediator may not, so the reference is taken before the first
  // yield and tested before any member is touched again.
  generic::Ref<ChessUIMediator> self(this);
  auto task = NetworkingChessRequests::GetChessRating(ShownRatingsPeriod());
  // The standings the player asked for, as the panel opens or a period is chosen, tell a refusal; a
  // refresh in passing lets it go unsaid. A lost connection stops the game.
  if (NetworkingNotifier) net::TellWhenAsked(*task, *RequestController, *NetworkingNotifier, asked);
  net::Send(task, *RequestController);
  while (!task->IsDone) co_yield generic::NextFrame();
  if (!self || View.Get() == nullptr) co_return;
  // A failed fetch leaves the panel as it was, and lets the spinner go.
  if (task->Success() && task->Result) {
    UpdateRatingsPanel(*task->Result);
  } else {
    Spinner->Toggle(false, this);
  }
}

generic::Steps ChessUIMediator::UpdateRatingsRoutine() {
  bool first = true;
  while (true) {
    ChessRatingsPanel* panel = Ratings();
    // Hiding the panel is enough to end the loop, because this test runs before each fetch.
    if (panel == nullptr || !panel->IsShown()) co_return;
    co_yield UpdateRatings(first);
    // Only the first round scrolls, after the fetch has set _ownIndex. Later refreshes leave the
    // list where the player has moved it.
    if (first)
      if (ChessRatingsPanel* shown = Ratings()) shown->ScrollToOwn(_ownIndex);
    first = false;
    co_yield generic::Wait::Seconds(10);
  }
}

void ChessUIMediator::UpdateRatingsPanel(const model::RatingData& data) {
  // The spinner goes before the checks below, so an answer without scores does not leave it
  // turning.
  Spinner->Toggle(false, this);
  ChessRatingsPanel* panel = Ratings();
  if (panel == nullptr || !data.Score) return;
  panel->Clear();
  // The rows are pointers into data, which outlives this call, so sorting moves no records. The
  // stable sort keeps the received order among equal places.
  std::vector<const model::RatingItem*> rows;
  for (const model::RatingItem& row : *data.Score) rows.push_back(&row);
  std::stable_sort(rows.begin(), rows.end(), [](const model::RatingItem* x, const model::RatingItem* y) {
    return x->Place < y->Place;
  });

  // The avatars are gathered first and looked up in one call. Clans, rows without a player and
  // blank avatars ask for nothing.
  std::vector<std::string> avatarIds;
  for (const model::RatingItem* row : rows)
    if (!row->IsClan && row->Player && !generic::IsBlank(row->Player->Avatar))
      avatarIds.push_back(row->Player->Avatar);
  const auto avatars = ProfileHelper->AvatarInfos(avatarIds, true, false);

  const bool showLocation = RealmsConfig->GetConfig(UserProfile->RealmId()).ShowLocation;
  // Watching is offered only in the current period and only while the player holds no queue token.
  const bool watchable = !_isPrevRatingsPeriod && !HasToken();
  const model::Player& own = UserProfile->CurrentPlayer();
  _ownIndex = 0;
  // A separator stands wherever the ranks jump, and position counts it. With ranks 1, 2, 3 and 50,
  // the rows take 0, 1 and 2, the separator 3 and rank 50 takes 4. If that last row is the
  // player's own, _ownIndex becomes 4, which is what ScrollToOwn needs.
  std::int32_t previousRank = 0;
  std::int32_t position = 0;
  for (const model::RatingItem* row : rows) {
    ChessRatingsPanel::Row item;
    item.ID = row->Id.value_or("");
    item.IsOwnRating = item.ID == UserProfile->Id();
    item.Rank = row->Place;
    item.Score = static_cast<double>(row->Score);
    item.ScoreIcon = kScoreIcon;
    item.ShowLocation = showLocation;
    // This flag stays for a row without a player or with a blank location.
    item.Flag = "WOR";
    if (row->Player) {
      item.Name = ui::UIHelper::FormattedPlayerName(row->Player->Name, row->Player->PlayerType);
      item.ClanPrefix = ui::UIHelper::Literal(row->Player->ClanPrefixData.Prefix);
      if (!generic::IsBlank(row->Player->Location)) item.Flag = row->Player->Location;
      if (!generic::IsBlank(row->Player->Avatar))
        if (auto found = avatars.find(row->Player->Avatar); found != avatars.end())
          item.Avatar = found->second;
    }
    // The player's own row can arrive without a name, which the local profile then fills in.
    if (item.IsOwnRating && generic::IsBlank(item.Name))
      item.Name = ui::UIHelper::FormattedPlayerName(&own, false);
    if (watchable && row->ChessRoom) item.WatchId = *row->ChessRoom;
    if (previousRank > 0 && item.Rank != previousRank + 1) {
      panel->AddData(ChessRatingsPanel::Row{.IsSeparator = true});
      ++position;
    }
    // Only the current period may write to the profile, or an old score would replace the present
    // one. In the previous period _ownIndex therefore stays 0.
    if (!_isPrevRatingsPeriod && item.IsOwnRating) {
      model::ChessScore score = own.ChessRank;
      score.Points = static_cast<std::int32_t>(row->Score);
      score.Rank = row->Place;
      // The best score never drops: with 1200 reached and 1100 now, it stays 1200, while 1250
      // raises it.
      score.ReachedScore = std::max(score.ReachedScore, score.Points);
      UserProfile->SetChessRank(score);
      _ownIndex = position;
    }
    previousRank = item.Rank;
    panel->AddData(std::move(item));
    ++position;
  }
  // A changed own score shows in the header at once.
  UpdatePanel();
  if (panel->Initialized()) panel->UpdateDatas();

  // The season follows the period named in the answer. An unknown period clears it, which blanks
  // the title and makes the rewards click do nothing.
  auto period = ChessConfig->GetPeriodEntry(data.Period);
  _selectedSeason = period ? std::optional<std::int32_t>(period->SeasonId) : std::nullopt;
  ui::BattlerRatingHeader* header = panel->Header();
  if (header == nullptr) return;
  if (_isPrevRatingsPeriod) {
    header->SetSubTitle(Localization->Get("CHESS_SEASONRATING_PREW"));
  } else {
    double left = 0;
    if (auto current = ChessConfig->GetPeriodEntry(_currentPeriod))
      left = std::max(0.0, (current->End - DateTimeProvider->OnlineSyncTime()).TotalSeconds());
    const localization::ILocalization* texts = Localization.Get();
    const std::string timer = ui::UIHelper::FormatTimer(
        left, 2, [texts](std::string_view key) { return texts ? texts->Get(key) : std::string(key); });
    header->SetSubTitle(Localization->Format("CHESS_SEASONRATING_CURRENT", {timer}));
  }
  auto season = _selectedSeason ? ChessConfig->GetSeason(*_selectedSeason) : nullptr;
  header->SetTitle(season ? Localization->Get(season->NameID) : std::string());
  // The first flag needs the current period on show and a number above 1, as period 1 has none
  // before it. The second is set only in the previous period.
  header->ToggleButtons(!_isPrevRatingsPeriod && data.Period > 1, _isPrevRatingsPeriod);
}

}  // namespace orvik::features::autochess
