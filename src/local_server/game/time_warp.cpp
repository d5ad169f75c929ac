#include "local_server/game/time_warp.h"

#include <algorithm>
#include <vector>

#include "config/constants/global_config.h"
#include "config/enumerations/enumerations.h"
#include "config/heroes/heroes_config.h"
#include "config/loot/loot_config.h"
#include "local_server/game/abilities/ability_store.h"
#include "local_server/game/achievements/achievement_store.h"
#include "local_server/game/game_data.h"
#include "local_server/game/heroes/hero_store.h"
#include "local_server/game/offers/offer_routes.h"
#include "local_server/game/progress/play_clock.h"
#include "local_server/game/quests/quest_store.h"
#include "model/formulas/core_math.h"
#include "model/formulas/hero_stats.h"
#include "model/formulas/idle_farming.h"
#include "model/heroes/hero_data.h"

namespace orvik::local_server::game {

using generic::Json;
using generic::Quad;

namespace {

// The levels the idle farming may be reckoned at: the highest the player reached and, below it, the
// level his run stands at, where the reports that told his pace were played. After a descent the run
// starts again at level 1 while the highest level stays, far beyond what his heroes kill.
std::vector<std::int32_t> FarmedLevels(RouteContext& context, const PlayerRecord& player) {
  const std::int64_t highest = std::clamp<std::int64_t>(player.maxReachedLevel, 1, 1'000'000);
  const std::int64_t played =
      std::clamp<std::int64_t>(LoadRunLevels(context, player.accountUid).currentLevel, 1, highest);
  std::vector<std::int32_t> levels{static_cast<std::int32_t>(highest)};
  if (played < highest) levels.push_back(static_cast<std::int32_t>(played));
  return levels;
}

}  // namespace

Quad FarmedGold(RouteContext& context, const PlayerRecord& player, const PlayerActivity& activity,
                double seconds) {
  if (activity.secondsPerKill <= 0 || seconds <= 0) return Quad::Zero;
  const auto& global = GameData::Of(context).Global();
  Quad gold = Quad::Zero;
  for (const std::int32_t level : FarmedLevels(context, player)) {
    // The pace is held to the least time a kill of the level takes the player's damage, which bounds
    // his reports' kills too: no report makes it faster than his damage farms there.
    const double secondsPerKill =
        std::max(activity.secondsPerKill, LeastSecondsPerKill(context, player.accountUid, level));
    Quad hp = model::core_math::Level2ObstacleHP(level);
    Quad dps = model::idle_farming::DpsOfKillRate(hp, secondsPerKill, global.SceneTransitionTime());
    gold = std::max(gold, model::idle_farming::LevelGold(level, dps, seconds, global.SceneTransitionTime(),
                                                         global.BossTimer(), 1.0));
  }
  return gold;
}

namespace {

// The damage per second that the player's own damage heroes deal, without the run's bonuses: what a
// warp farms with before the player's reports have told a pace.
Quad HeroesDps(RouteContext& context, const std::string& account) {
  const GameData& data = GameData::Of(context);
  const config::IHeroesConfig& config = data.Heroes();
  model::LevelMilestones milestones(data.Global().HeroDPSMultipliers());
  Quad dps = Quad::Zero;
  for (const model::HeroData& hero : LoadHeroes(context, account)) {
    auto entry = config.GetHeroEntry(hero.ConfigId);
    if (!entry || !entry->IsEnabled || entry->Type != config::HeroType::DPS || !hero.IsActiveAndNotShared())
      continue;
    dps = dps + model::hero_stats::ProfileDps(config, *entry, milestones, hero.Level, hero.Gild, hero.Stars,
                                              hero.Rarity);
  }
  return dps;
}

// The warp's gold: at the player's pace, or, while none is known yet, at his heroes' own damage.
Quad WarpedGold(RouteContext& context, const PlayerRecord& player, const std::string& account,
                double seconds) {
  const PlayerActivity activity = LoadActivity(context, account);
  if (activity.secondsPerKill > 0) return FarmedGold(context, player, activity, seconds);
  const Quad dps = HeroesDps(context, account);
  if (seconds <= 0 || dps <= Quad::Zero) return Quad::Zero;
  const auto& global = GameData::Of(context).Global();
  Quad gold = Quad::Zero;
  for (const std::int32_t level : FarmedLevels(context, player))
    gold = std::max(gold, model::idle_farming::LevelGold(level, dps, seconds, global.SceneTransitionTime(),
                                                         global.BossTimer(), 1.0));
  return gold;
}

}  // namespace

Json TimeWarp(RouteContext& context, const std::string& account, double seconds) {
  quests::AdvanceQuests(context, account, config::QuestType::PerformTimeWarp, 1, 0);
  PlayerRecord player = LoadOrCreatePlayer(context, account);
  Quad gold = WarpedGold(context, player, account, seconds);
  if (gold > Quad::Zero) {
    player.gold = player.gold + gold;
    SavePlayer(context, player);
    achievements::CountGoldEarned(context, account, gold);
  }
  // The warp closes the offer of the time away, as the game closes its panel: the doubling pays no more.
  offers::KeepOfflineGold(context, account, Quad::Zero);
  Json reply = Json::MakeObject();
  Json snapshot = KeptSnapshot(context, player);
  reply.Set("data", snapshot.IsObject() ? std::move(snapshot) : Json::MakeObject());
  reply.Set("created_at", player.createdAt);
  reply.Set("heroes", HeroesJson(LoadHeroes(context, account)));
  Json purse = Json::MakeObject();
  purse.Set("value", player.gold.ToDict());
  purse.Set("offline", gold.ToDict());
  reply.Set("user_gold", std::move(purse));
  reply.Set("max_reached_level", player.maxReachedLevel);
  RunLevels run = LoadRunLevels(context, account);
  reply.Set("current_max_level", run.currentMaxLevel);
  reply.Set("current_progress", run.currentProgress);
  reply.Set("current_level", run.currentLevel);
  const std::int32_t inactive = GameData::Of(context).Loot()[config::LootType::InactiveSoul];
  reply.Set("souls_inactive", inactive < 0 ? 0 : ItemAmount(context, account, inactive));
  reply.Set("has_pending_loot", PendingDrops(context, account) > 0);
  reply.Set("clicker_abilities", AbilitiesJson(context, account));
  return reply;
}

}  // namespace orvik::local_server::game
