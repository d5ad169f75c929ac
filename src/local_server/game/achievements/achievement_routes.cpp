#include "local_server/game/achievements/achievement_routes.h"

#include <algorithm>
#include <cmath>

#include "config/enumerations/enumerations.h"
#include "generic/text/parsing.h"
#include "local_server/game/abilities/ability_store.h"
#include "local_server/game/achievements/achievement_store.h"
#include "local_server/game/fight_bounds.h"
#include "local_server/game/game_routes.h"
#include "local_server/game/player_store.h"
#include "local_server/game/progress/play_clock.h"
#include "local_server/game/request_reads.h"

namespace orvik::local_server::game::achievements {

using config::AchievementType;
using generic::Json;

namespace {

constexpr std::size_t kMaxStats = 256;
// The most taps (or critical taps) within one second that the game's meter can count: its window keeps
// a hundred time stamps at most.
const generic::Quad kMostPerSecond(100);

// The statistics only the device can measure: the best damage per second, the taps and the best rates.
bool ClientMeasured(std::int32_t statId) {
  auto type = static_cast<AchievementType>(statId);
  return type == AchievementType::DPS || type == AchievementType::ClicksCount ||
         type == AchievementType::ClicksPerSecondCount || type == AchievementType::CritsPerSecondCount;
}

// The most taps the player's play has had time for.
generic::Quad MostTaps(RouteContext& context, const std::string& account) {
  const double seconds = SecondsSincePlayBegan(context, LoadOrCreatePlayer(context, account));
  return generic::Quad(std::floor(std::min(seconds * fights::kTapsPerSecond, 1e15)));
}

Json Reply(RouteContext& context, const std::string& account) {
  Json reply = Json::MakeObject();
  reply.Set("achievements", AchievementsJson(context, account));
  reply.Set("modifiers", ModifiersJson(context, account, AntientBonus(context, account)));
  return reply;
}

Json GetAchievements(const ServerRequest&, RouteContext& context, const GameCall& call) {
  return Reply(context, call.accountUid);
}

Json UpdateMany(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  Json body = ObjectBody(request);
  const Json* stats = body.Find("stats");
  if (stats == nullptr || !stats->IsObject() || stats->AsObject().size() > kMaxStats)
    Refuse(400, "The statistics are not an object");
  for (const auto& [key, value] : stats->AsObject()) {
    auto id = WholeInt(key);
    if (!id || *id <= 0 || !value.IsObject()) Refuse(400, "A statistic is not named by its id");
    // What was seen is marked before the progress moves, so that a tier reached in this very report
    // still waits to be seen.
    if (value.Contains("w")) WatchStat(context, call.accountUid, *id);
    if (const Json* progress = value.Find("p")) {
      generic::Quad amount;
      try {
        amount = generic::DeserializeQuad(*progress);
      } catch (const std::exception&) {
        Refuse(400, "A statistic's progress is not a number");
      }
      if (amount.IsNegativeFinite() || !amount.IsFinite())
        Refuse(400, "A statistic's progress is out of range");
      // A rate past what the game's meter can hold was measured by no game: it counts as that most.
      auto type = static_cast<AchievementType>(*id);
      if (type == AchievementType::ClicksPerSecondCount || type == AchievementType::CritsPerSecondCount)
        amount = std::min(amount, kMostPerSecond);
      // Taps past what the player's play could land, at the fastest taps the bounds allow since its
      // play began, were landed by no game: they count as that most.
      if (type == AchievementType::ClicksCount) amount = std::min(amount, MostTaps(context, call.accountUid));
      if (ClientMeasured(*id)) RaiseStat(context, call.accountUid, *id, amount);
    }
  }
  return Reply(context, call.accountUid);
}

}  // namespace

void InstallAchievementRoutes(GameRoutes& routes) {
  AddAchievementSchemas(routes.Table());
  routes.Add("GET", "/api/profile/achievements", Access::Session, GetAchievements)
      .Add("POST", "/api/profile/achievements/update_many", Access::Session, UpdateMany);
}

}  // namespace orvik::local_server::game::achievements
