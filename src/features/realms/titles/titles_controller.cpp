/*
 * Keeps the title holders in one map and derives owners and locks from it on demand. RequestTitles
 * replaces the whole map with the server's list, while SetupTitle writes the single award that the
 * server confirmed. Both are routines that yield frame by frame until their task is done, and a
 * failed reply leaves the map as it was. The map is emptied when the game stops.
 */
#include "features/realms/titles/titles_controller.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "config/titles/title_entry.h"
#include "config/titles/titles_config.h"
#include "generic/routines/instructions.h"
#include "model/clans/clan_profile.h"
#include "model/events/global_events.h"
#include "model/players/player_kinds.h"
#include "model/players/user_profile.h"
#include "net/requests/clan_refusal.h"
#include "net/requests/refusal.h"
#include "net/requests/request_builder.h"
#include "net/requests/request_controller.h"
#include "net/requests/request_task.h"

namespace orvik::features::realms {

using generic::DateTime;
using generic::Json;
using model::PlayerWithTitleData;
using model::TitleInfo;
using model::TitlesInfo;
using HolderList = std::vector<PlayerWithTitleData>;

void TitlesController::OnInjected() {
  GlobalNotifier->Please<model::GlobalEvents::GameStopped>(true, this, &TitlesController::OnGameStopped);
}

void TitlesController::OnDispose() {
  GlobalNotifier->Please<model::GlobalEvents::GameStopped>(false, this, &TitlesController::OnGameStopped);
}

void TitlesController::OnGameStopped(model::StopArgs) { _datas.clear(); }

// Returns the moment the title opens, without comparing it to the current time, so the result may
// lie in the past. Example: kings since day 10 with a LockTime of 3 gives day 13; a holder whose
// UnlockedAt is day 15 moves that to day 15, while day 12 leaves it at day 13.
std::optional<DateTime> TitlesController::GetLock(const config::TitleEntry* entry,
                                                  const PlayerWithTitleData* holder) const {
  const std::optional<DateTime>& kingsSince = ClanProfile->KingsSince();
  // Without the kings' status no title can be awarded at all.
  if (!kingsSince) return DateTime::MaxValue();
  DateTime opens = *kingsSince;
  // With no config entry there are no days to add, and the count starts and ends at the moment the
  // clan became kings.
  if (entry != nullptr) opens = opens + generic::TimeSpan::FromDays(entry->LockTime);
  if (holder == nullptr) return opens;
  // A holder record with a default title has no lock time to offer, so no lock is returned.
  if (holder->Title == model::TitleData{}) return std::nullopt;
  return std::max(opens, holder->Title.UnlockedAt);
}

TitleInfo TitlesController::GetInfo(std::int32_t id) const {
  TitleInfo info;
  info.Config = TitlesConfig->GetEntry(id);
  auto stored = _datas.find(id);
  const PlayerWithTitleData* holder = stored == _datas.end() ? nullptr : &stored->second;
  // A record with a blank id does not become the owner, yet it still goes to GetLock, so its
  // UnlockedAt keeps counting.
  if (holder != nullptr && holder->ID.find_first_not_of(" \t\r\n") != std::string::npos) info.Owner = *holder;
  info.Lock = GetLock(info.Config.get(), holder);
  return info;
}

// Built from the player's own title and the config alone; the stored holders are not consulted and
// the lock stays empty.
std::optional<TitleInfo> TitlesController::GetInfo(const PlayerWithTitleData* player) const {
  if (player == nullptr || player->Title == model::TitleData{}) return std::nullopt;
  std::shared_ptr<const config::TitleEntry> entry = TitlesConfig->GetEntry(player->Title.ID);
  if (!entry) return std::nullopt;
  return TitleInfo{std::move(entry), *player, std::nullopt};
}

TitlesInfo TitlesController::GetInfos() const {
  TitlesInfo infos;
  // Walks the config, not the holders, so a title nobody holds is listed too, without an owner.
  for (const auto& [id, entry] : TitlesConfig->Titles()) infos[id] = GetInfo(id);
  return infos;
}

// The callback may be empty. On failure it gets null, otherwise a full set of infos.
generic::Steps TitlesController::RequestTitles(std::function<void(const TitlesInfo*)> callback) {
  auto task = std::make_shared<net::HashTask<HolderList>>(
      net::HttpMethod::GET, net::RequestPath("/realms/{}/titles", {std::to_string(UserProfile->RealmId())}),
      Json(), std::vector<net::CustomHeader>{},
      [](net::RequestTask&, const Json& reply) { return PlayerWithTitleData::ParseList(reply); });
  // A refused list is told and changes nothing: the screens keep the holders they had.
  net::GoOnWhenRefused(*task, *RequestController, *NetworkingNotifier);
  net::Send(task, *RequestController);
  while (!task->IsDone) co_yield generic::NextFrame();
  if (!task->Success() || !task->Result) {
    if (callback) callback(nullptr);
    co_return;
  }
  // Cleared only once a new list has arrived. Entries with a default title are skipped, and if two
  // entries share a title id the later one stays.
  _datas.clear();
  for (PlayerWithTitleData& holder : *task->Result)
    if (holder.Title != model::TitleData{}) _datas[holder.Title.ID] = std::move(holder);
  if (callback) {
    // The infos live on this routine's frame, so a callback that needs them after it returns must
    // copy them.
    const TitlesInfo infos = GetInfos();
    callback(&infos);
  }
}

// The user id is taken by value because the routine outlives the call that starts it, and a
// reference could dangle across the yields.
generic::Steps TitlesController::SetupTitle(std::int32_t id, std::string userId) {
  Json params = Json::MakeObject();
  params.Set("config_id", id);
  params.Set("user_id", userId);
  auto task = std::make_shared<net::HashTask<PlayerWithTitleData>>(
      net::HttpMethod::POST, "/realm/titles", std::move(params), std::vector<net::CustomHeader>{},
      [](net::RequestTask&, const Json& reply) {
        return std::optional(PlayerWithTitleData::ParseFromTitle(reply));
      });
  // A refusal is told and awards nothing. Only the king's leader awards titles, so a 403 may be the
  // news that his clan sent him away, for the clan's profile to confirm.
  if (NetworkingNotifier)
    net::HandleRefusals(
        *task, *RequestController, *NetworkingNotifier, true,
        [](framework::INotifier<model::INetworkingEvent>& notifier, const model::NetworkingException& error) {
          if (error.StatusCode != 403) return false;
          net::TellClanRefusal(notifier, error);
          return true;
        });
  net::Send(task, *RequestController, net::RequestSpinner::Show);
  while (!task->IsDone) co_yield generic::NextFrame();
  if (!task->Success() || !task->Result) co_return;
  const PlayerWithTitleData& player = *task->Result;
  // A reply with a blank player id stores nothing.
  if (player.ID.find_first_not_of(" \t\r\n") == std::string::npos) co_return;
  // When the award went to the local player, the profile is updated as well, so it and the map
  // agree on the title.
  if (player.ID == UserProfile->Id()) UserProfile->Restore(player.Title);
  _datas[player.Title.ID] = player;
}

}  // namespace orvik::features::realms
