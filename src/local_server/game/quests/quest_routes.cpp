/*
 * Turns quest requests into calls on the quest store and pays out the rewards it releases.
 * Completing a quest branches on the id in the path: the daily record renews the cycle or pays a
 * point step, while the newbie record and ordinary quests must first pass TakeReward. The reward
 * is marked as taken before its loot is granted, and the quest list is read last so that the reply
 * shows the result. Installing the routes also registers a bring-up hook that renews a cycle that
 * has ended.
 */
#include "local_server/game/quests/quest_routes.h"

#include <map>
#include <vector>

#include "config/enumerations/enumerations.h"
#include "config/loot/pack_formats.h"
#include "config/quests/quests_config.h"
#include "local_server/game/game_data.h"
#include "local_server/game/game_routes.h"
#include "local_server/game/loot/loot_packs.h"
#include "local_server/game/player_store.h"
#include "local_server/game/quests/quest_store.h"
#include "local_server/game/request_reads.h"
#include "local_server/world/letter_store.h"

namespace orvik::local_server::game::quests {

using generic::Json;

namespace {

constexpr std::size_t kMaxQuests = 512;
// These two ids are declared again in quest_store.cpp, and both places must agree, since this file
// branches on them and the store builds the records.
constexpr std::int32_t kDailyRecord = 1;
constexpr std::int32_t kNewbieRecord = 2;

Json Reply(RouteContext& context, const std::string& account) {
  Json reply = Json::MakeObject();
  reply.Set("quests", QuestsJson(context, account));
  return reply;
}

// Grants a reward from the server's own table and lists what it gave, as the client issues it.
Json Grant(RouteContext& context, const std::string& account, const std::vector<config::LootFormat>& reward) {
  // The pack is opened once and the same result is granted and listed, so the reply matches what
  // the account received even when the loot is random.
  auto loot = OpenPack(context, config::PackFormats::Fixed(reward), 1);
  for (const auto& [lootId, amount] : loot)
    if (amount > 0) GrantItem(context, account, lootId, amount);
  return PackLootList(loot);
}

Json GetQuests(const ServerRequest&, RouteContext& context, const GameCall& call) {
  return Reply(context, call.accountUid);
}

Json UpdateMany(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  Json body = ObjectBody(request);
  auto datas = ReadCounts(body, "datas", 0, INT32_MAX, kMaxQuests * 2);
  if (datas.size() % 2 != 0) Refuse(400, "The quest progress is not pairs");
  // ReportClientProgress searches the stored records without renewing the cycle, so this must come
  // first; otherwise a batch sent after the cycle's end would count towards the old tasks.
  EnsureQuests(context, call.accountUid);
  for (std::size_t i = 0; i < datas.size(); i += 2) {
    // The reader's lower bound of 0 suits the counts but also lets an id of 0 through, which is
    // refused here.
    if (datas[i] <= 0) Refuse(400, "The quest progress names no quest");
    ReportClientProgress(context, call.accountUid, static_cast<std::int32_t>(datas[i]), datas[i + 1]);
  }
  return Reply(context, call.accountUid);
}

// The daily record: with a "cost", a new cycle (free once the cycle's time is up, else for the skip
// price in bottles); without, the next point step that the cycle's points reach.
Json CompleteDaily(const Json& body, RouteContext& context, const GameCall& call) {
  Json reply = Json::MakeObject();
  if (body.Contains("cost")) {
    std::int64_t cost = ReadCount(body, "cost", 0, INT32_MAX);
    // With no running cycle one is made free, whatever cost was sent. While a cycle runs, a cost
    // of 0 changes nothing and still gets an empty loot list; only the exact skip price replaces
    // the cycle.
    if (!CycleRunning(context, call.accountUid)) {
      EnsureQuests(context, call.accountUid);
    } else if (cost > 0) {
      if (cost != kSkipPrice) Refuse(409, "The skip costs another price");
      SpendItem(context, call.accountUid, UniqueLootId(context, config::LootType::Bottle), kSkipPrice);
      RenewCycle(context, call.accountUid);
    }
    reply.Set("loot", Json::MakeArray());
    return reply;
  }
  // This renews an ended cycle before the points are read; CyclePoints does not do so itself, and
  // the two must describe the same cycle.
  CycleInfo cycle = CurrentCycle(context, call.accountUid);
  std::int32_t points = CyclePoints(context, call.accountUid);
  const config::QuestScoreEntry* next = nullptr;
  // One call pays one step. With steps at 20, 40 and 60, 20 already rewarded and 65 points, this
  // call pays 40 and the next pays 60. It relies on the steps being in ascending score order,
  // because storing a higher score would pass over a lower step still unpaid.
  for (const auto& step : GameData::Of(context).Quests().Scores()) {
    if (step.Score > cycle.rewarded && step.Score <= points) {
      next = &step;
      break;
    }
  }
  if (next == nullptr) Refuse(409, "No point step is reached");
  // The step is recorded even if it carries no loot, so the next call can move past it.
  SetRewarded(context, call.accountUid, next->Score);
  reply.Set("loot", next->Loot ? Grant(context, call.accountUid, {*next->Loot}) : Json::MakeArray());
  return reply;
}

Json Complete(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  std::int32_t id = PathId(request, 0, 1, INT32_MAX);
  Json body = ObjectBody(request);
  Json reply = id == kDailyRecord ? CompleteDaily(body, context, call) : Json::MakeObject();
  if (id != kDailyRecord) {
    const auto& config = GameData::Of(context).Quests();
    // A true result means the record has just gone from waiting to finalized, so a repeated
    // request finds nothing waiting and gets the 409 instead of a second grant.
    if (!TakeReward(context, call.accountUid, id)) Refuse(409, "The quest has no reward waiting");
    std::vector<config::LootFormat> reward;
    // The newbie list's reward is a setting of the quest config as a whole, not the loot of a row
    // as for other quests.
    if (id == kNewbieRecord) {
      if (config.NewbieReward()) reward = *config.NewbieReward();
    } else if (auto row = config.Get(id); row && row->Loot) {
      reward.push_back(*row->Loot);
    }
    reply.Set("loot", Grant(context, call.accountUid, reward));
  }
  reply.Set("quests", QuestsJson(context, call.accountUid));
  return reply;
}

}  // namespace

void InstallQuestRoutes(GameRoutes& routes) {
  AddQuestSchemas(routes.Table());
  // A day that ended sends what it still owes whichever route the player calls next, the mail's too.
  routes.Table().Shared<world::LetterSources>()->bringUps.emplace_back(
      [](RouteContext& context, const std::string& player) {
        // Only an ended cycle is acted on, so a player who has none yet is not given quests by an
        // unrelated route.
        if (CycleEnded(context, player)) EnsureQuests(context, player);
      });
  routes.Add("GET", "/api/profile/quests", Access::Session, GetQuests)
      .Add("POST", "/api/profile/quests/update_many", Access::Session, UpdateMany)
      .Add("POST", "/api/profile/quests/(\\d+)/complete", Access::Session, Complete);
}

}  // namespace orvik::local_server::game::quests
