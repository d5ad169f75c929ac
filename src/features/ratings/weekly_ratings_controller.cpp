/*
 * Keeps the standings in maps keyed by period, one pair for the rows and one for the totals of
 * players and clans. A weekly request asks the server for one period, and the parsed reply goes to
 * Update, which replaces that period's rows and totals. GetRatings reads only this store, so a
 * period has nothing to show until an answer for it has arrived. When the game stops, the rows are
 * emptied and the totals dropped.
 */
#include "features/ratings/weekly_ratings_controller.h"

#include <algorithm>

#include "config/ratings/weekly_ratings_config.h"
#include "model/clans/clan_profile.h"
#include "model/events/global_events.h"
#include "model/players/user_profile.h"
#include "model/realm/realms_controller.h"
#include "net/requests/refusal.h"
#include "net/requests/request_controller.h"
#include "net/requests/request_task.h"

namespace orvik::features::ratings {

using model::RatingItem;

namespace {

// GetRatings returns a reference, so an unknown period needs a vector that outlives the call; this
// static one does.
const std::vector<RatingItem>& NoRows() {
  static const std::vector<RatingItem> empty;
  return empty;
}

bool Lists(const std::vector<RatingItem>& rows, const std::string& id) {
  return std::any_of(rows.begin(), rows.end(), [&](const RatingItem& row) { return row.Id == id; });
}

}  // namespace

void BaseRatingsController::Please(bool subscribe) {
  GlobalNotifier->Please<model::GlobalEvents::GameStopped>(subscribe, this,
                                                           &BaseRatingsController::OnGameStopped);
}

// The row vectors are emptied but their map entries stay, so a reference handed out by GetRatings
// still points at a live vector. Totals are handed out by value, so their maps can be cleared
// outright.
void BaseRatingsController::OnGameStopped(model::StopArgs) {
  for (auto& [period, rows] : _players) rows.clear();
  for (auto& [period, rows] : _clans) rows.clear();
  _playerTotals.clear();
  _clanTotals.clear();
}

// Uses find, since operator[] would insert an entry and cannot be called on a const map. A period
// without an entry gives a count of 0 and no rows. The returned rows are the stored ones, so the
// next Update of the same period changes them under the caller.
const std::vector<RatingItem>& BaseRatingsController::GetRatings(std::int32_t period, bool clan,
                                                                 std::int32_t& count) const {
  const auto& lists = clan ? _clans : _players;
  const auto& totals = clan ? _clanTotals : _playerTotals;
  auto total = totals.find(period);
  count = total == totals.end() ? 0 : total->second;
  auto rows = lists.find(period);
  return rows == lists.end() ? NoRows() : rows->second;
}

bool BaseRatingsController::Update(const model::RatingData& data) {
  const std::int32_t period = data.Period;
  std::vector<RatingItem>& players = _players[period];
  std::vector<RatingItem>& clans = _clans[period];
  _playerTotals[period] = data.TotalUsers;
  _clanTotals[period] = data.TotalClans;
  players.clear();
  clans.clear();
  if (data.Score) players = *data.Score;
  if (data.ClanScore) clans = *data.ClanScore;

  const std::string& userId = UserProfile->Id();
  if (!Lists(players, userId)) {
    RatingItem own;
    own.Id = userId;
    own.Player = model::PlayerRatingData::Clone(UserProfile->CurrentPlayer());
    // One past the rated total: with 500 rated users the added row gets place 501.
    own.Place = data.TotalUsers + 1;
    players.push_back(std::move(own));
  }
  if (std::optional<std::string> clanId = UserProfile->ClanId(); clanId && !Lists(clans, *clanId)) {
    RatingItem own;
    own.IsClan = true;
    own.Id = *clanId;
    // Without a clan object in the profile the row is still added, carrying just the id and the
    // place.
    if (const auto& clan = UserProfile->Clan())
      own.Clan = model::ClanRatingData::Clone(ClanProfile->Location(), *clan);
    own.Place = data.TotalClans + 1;
    clans.push_back(std::move(own));
  }
  // The added rows were pushed at the end, so sorting puts them in order; being stable, it leaves
  // rows that compare equal in the order they came.
  std::stable_sort(players.begin(), players.end(), &RatingItem::Comparer);
  std::stable_sort(clans.begin(), clans.end(), &RatingItem::Comparer);
  return true;
}

std::shared_ptr<net::RequestTask> WeeklyRatingsController::RequestRatingUpdate(std::int32_t period,
                                                                               bool spinner) {
  generic::Json params = generic::Json::MakeObject();
  params.Set("period", period);
  auto task = std::make_shared<net::HashTask<model::RatingData>>(
      model::HttpMethod::GET, "/profile/scores/", std::move(params), std::vector<net::CustomHeader>{},
      [](net::RequestTask&, const generic::Json& reply) { return model::RatingData::Parse(reply); });
  task->Sync = net::RequestSync::None;
  // The answer can come after the controller is gone; the handler then gets null from the Ref and
  // stores nothing.
  generic::Ref<WeeklyRatingsController> self(this);
  task->Process = [self](const model::RatingData& data) {
    if (auto* controller = self.Get()) controller->Update(data);
    return true;
  };
  // The list is stored only from the answer: a rating the player asked for tells a refusal, a refresh in
  // passing lets it go unsaid, the list standing as it was until the next one.
  if (NetworkingNotifier) net::TellWhenAsked(*task, *RequestController, *NetworkingNotifier, spinner);
  return net::Send(task, *RequestController, spinner ? net::RequestSpinner::Show : net::RequestSpinner::None,
                   net::RequestQueue::Parallel);
}

config::RatingStatType WeeklyRatingsController::CurrentRatingType() const {
  const std::int32_t configId = RealmsController->RatingsCurrentPeriod().configId;
  // A config id of 0 stands for no current rating, so the config is not asked.
  if (configId == 0) return config::RatingStatType::Undefined;
  auto entry = RatingsConfig->GetRatingEntry(configId);
  return entry ? entry->StatType : config::RatingStatType::Undefined;
}

}  // namespace orvik::features::ratings
