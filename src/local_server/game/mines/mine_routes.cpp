// The mines that heroes are sent to: four heroes of damage stay at an open mine for its time and
// bring back its reward. The heroes, the countdown and the reward are the server's own: a mine is
// open by the run's highest level, its time runs on the server's clock, and its reward is granted
// only once the time is over, when the heroes come home.
#include <algorithm>
#include <map>
#include <set>

#include "config/heroes/hero_entries.h"
#include "config/heroes/heroes_config.h"
#include "config/missions/missions_config.h"
#include "generic/text/parsing.h"
#include "generic/time/clock.h"
#include "local_server/game/game_data.h"
#include "local_server/game/game_routes.h"
#include "local_server/game/heroes/hero_store.h"
#include "local_server/game/player_store.h"
#include "local_server/game/request_reads.h"

namespace orvik::local_server::game {

using generic::Json;
using model::HeroData;
using model::HeroState;

namespace {

constexpr std::size_t kHeroesPerMine = 4;
constexpr std::size_t kMaxMines = 1000;
constexpr std::size_t kMaxDataText = 64 * 1024;

// The mine the request names: a known, enabled mine that the run's highest level has opened.
std::shared_ptr<const config::MissionEntry> RequireOpenMine(RouteContext& context, const std::string& account,
                                                            std::int32_t mineId) {
  auto entry = GameData::Of(context).Missions().GetEntry(mineId);
  if (!entry || !entry->IsEnabled || mineId == config::MissionEntry::RealmMissionId)
    NotFound("No mine " + std::to_string(mineId));
  if (LoadRunLevels(context, account).currentMaxLevel < entry->UnlockLevel)
    Forbidden("The mine " + std::to_string(mineId) + " is not open yet");
  return entry;
}

std::vector<HeroData> HeroesAt(const std::vector<HeroData>& heroes, std::int32_t mineId) {
  std::vector<HeroData> at;
  for (const HeroData& hero : heroes) {
    bool mining = hero.State == HeroState::Mining || hero.State == HeroState::MiningInactive;
    if (mining && hero.MisssionId.ConfigId == mineId) at.push_back(hero);
  }
  return at;
}

// Four distinct heroes of the player, each active, not shared, home and a hero of damage.
std::vector<HeroData> RequireMiners(RouteContext& context, const std::vector<HeroData>& heroes,
                                    const std::vector<std::int64_t>& ids) {
  if (ids.size() != kHeroesPerMine) Refuse(400, "A mine takes four heroes");
  if (std::set<std::int64_t>(ids.begin(), ids.end()).size() != ids.size())
    Refuse(400, "A hero can go to a mine only once");
  std::vector<HeroData> miners;
  for (std::int64_t id : ids) {
    auto hero = std::find_if(heroes.begin(), heroes.end(),
                             [id](const HeroData& owned) { return owned.ConfigId == id; });
    if (hero == heroes.end() || !hero->IsActiveAndNotShared())
      Conflict("The hero " + std::to_string(id) + " can't go to a mine");
    auto entry = GameData::Of(context).Heroes().GetHeroEntry(hero->ConfigId);
    if (!entry || !entry->IsEnabled || entry->Type != config::HeroType::DPS)
      Conflict("The hero " + std::to_string(id) + " doesn't mine");
    miners.push_back(*hero);
  }
  return miners;
}

// Sends the heroes to the mine; the heroes list is the player's, kept up to date for later mines.
void Occupy(RouteContext& context, const std::string& account, std::vector<HeroData>& heroes,
            std::int32_t mineId, const std::vector<std::int64_t>& ids) {
  auto entry = RequireOpenMine(context, account, mineId);
  if (!HeroesAt(heroes, mineId).empty()) Conflict("The mine " + std::to_string(mineId) + " is taken");
  std::vector<HeroData> miners = RequireMiners(context, heroes, ids);
  generic::DateTime till = context.clock.UtcNow().AddSeconds(entry->TimeLimit);
  for (HeroData& miner : miners) {
    miner.State = HeroState::Mining;
    miner.MisssionId = model::MissionId::Mine(mineId);
    miner.MissionTill = till;
    SaveHero(context, account, miner);
    for (HeroData& owned : heroes)
      if (owned.ConfigId == miner.ConfigId) owned = miner;
  }
}

// Brings the heroes of a finished mine home and grants its reward.
void Withdraw(RouteContext& context, const std::string& account, const std::vector<HeroData>& heroes,
              std::int32_t mineId) {
  auto entry = GameData::Of(context).Missions().GetEntry(mineId);
  if (!entry || mineId == config::MissionEntry::RealmMissionId) NotFound("No mine " + std::to_string(mineId));
  std::vector<HeroData> miners = HeroesAt(heroes, mineId);
  if (miners.empty()) Conflict("No heroes are at the mine " + std::to_string(mineId));
  const generic::DateTime now = context.clock.UtcNow();
  for (HeroData& miner : miners) {
    if (miner.MissionTill && *miner.MissionTill > now)
      Conflict("The mine " + std::to_string(mineId) + " is not finished");
  }
  for (HeroData& miner : miners) {
    miner.State = miner.State == HeroState::MiningInactive ? HeroState::Inactive : HeroState::Active;
    miner.MisssionId = {};
    miner.MissionTill.reset();
    SaveHero(context, account, miner);
  }
  if (entry->RewardValue > 0) GrantItem(context, account, entry->Reward, entry->RewardValue);
}

std::int32_t MineIdOf(std::string_view text) {
  auto id = WholeInt(text);
  if (!id || *id <= 0) Refuse(400, "The mines' data names a mine that is not a number");
  return *id;
}

Json OccupyOne(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  std::int32_t mineId = PathId(request, 0, 1, INT32_MAX);
  Json body = ObjectBody(request);
  auto ids = ReadCounts(body, "heroes", 1, INT32_MAX, kHeroesPerMine + 1);
  std::vector<HeroData> heroes = LoadHeroes(context, call.accountUid);
  Occupy(context, call.accountUid, heroes, mineId, ids);
  return Json::MakeObject();
}

Json WithdrawOne(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  std::int32_t mineId = PathId(request, 0, 1, INT32_MAX);
  ObjectBody(request);
  Withdraw(context, call.accountUid, LoadHeroes(context, call.accountUid), mineId);
  return Json::MakeObject();
}

// "data" is the text of an object from each mine's id to its four heroes, read with caps on its size,
// its depth and its number of mines. A hero named twice, at one mine or two, refuses the whole.
Json OccupyMany(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  Json body = ObjectBody(request);
  const Json* text = body.Find("data");
  if (text == nullptr || !text->IsString() || text->IfString()->size() > kMaxDataText)
    Refuse(400, "The mines' data is not a text");
  Json data;
  try {
    data = generic::ParseJson(*text->IfString(), {.maxDepth = 4, .strictNumbers = true});
  } catch (const std::exception&) {
    Refuse(400, "The mines' data is not JSON");
  }
  if (!data.IsObject() || data.AsObject().size() > kMaxMines)
    Refuse(400, "The mines' data is not a list of mines");
  std::vector<HeroData> heroes = LoadHeroes(context, call.accountUid);
  std::set<std::int64_t> sent;
  for (const auto& [key, list] : data.AsObject()) {
    std::int32_t mineId = MineIdOf(key);
    Json wrapped = Json::MakeObject();
    wrapped.Set("heroes", list);
    auto ids = ReadCounts(wrapped, "heroes", 1, INT32_MAX, kHeroesPerMine + 1);
    for (std::int64_t id : ids) {
      if (!sent.insert(id).second) Refuse(400, "A hero can go to a mine only once");
    }
    Occupy(context, call.accountUid, heroes, mineId, ids);
  }
  return Json::MakeObject();
}

Json WithdrawMany(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  Json body = ObjectBody(request);
  auto ids = ReadCounts(body, "mines", 1, INT32_MAX, kMaxMines);
  if (std::set<std::int64_t>(ids.begin(), ids.end()).size() != ids.size())
    Refuse(400, "A mine can be collected only once");
  std::vector<HeroData> heroes = LoadHeroes(context, call.accountUid);
  for (std::int64_t id : ids) Withdraw(context, call.accountUid, heroes, static_cast<std::int32_t>(id));
  return Json::MakeObject();
}

}  // namespace

void InstallMineRoutes(GameRoutes& routes) {
  routes.Add("POST", "/api/profile/mines/occupy_many", Access::Session, OccupyMany)
      .Add("POST", "/api/profile/mines/withdraw_many", Access::Session, WithdrawMany)
      .Add("POST", "/api/profile/mines/(\\d+)/occupy", Access::Session, OccupyOne)
      .Add("POST", "/api/profile/mines/(\\d+)/withdraw", Access::Session, WithdrawOne);
}

}  // namespace orvik::local_server::game
