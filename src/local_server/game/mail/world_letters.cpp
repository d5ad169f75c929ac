// The world's letters. A siege's points are the damage its attackers dealt, as the sieges' standings
// count them, so a letter reports an attacker's own damage, the whole siege's and the average of those
// who struck. The finder's, best attacker's and final blow's lines of a boss siege name another
// attacker only: the mail adds such a line's figure to the reader's own when it names the reader, and
// these are no bonus of their own.
#include "local_server/game/mail/world_letters.h"

#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

#include "config/enumerations/enumerations.h"
#include "config/loot/loot_config.h"
#include "config/loot/loot_extensions.h"
#include "config/royal_hunt/royal_hunt_config.h"
#include "config/sieges/boss_siege_config.h"
#include "config/sieges/labyrinth_config.h"
#include "generic/time/clock.h"
#include "local_server/game/achievements/achievement_store.h"
#include "local_server/game/game_data.h"
#include "local_server/game/ratings/week_rewards.h"
#include "local_server/game/sieges/siege_store.h"
#include "local_server/server/database.h"
#include "local_server/world/bot_population.h"
#include "local_server/world/calendar.h"
#include "local_server/world/letter_store.h"
#include "local_server/world/standings.h"
#include "local_server/world/world_ids.h"

namespace orvik::local_server::game::mail {

using generic::Json;
using sieges::Siege;
using sieges::SiegeKind;

namespace {

using Loot = std::vector<std::pair<std::int32_t, std::int64_t>>;

bool IsBot(const std::string& id) { return world::IsWorldVersion(id); }

std::string NameOf(RouteContext& context, const std::string& player) {
  if (std::optional<world::Bot> bot = world::BotPopulation::Of(context).Find(player)) return bot->name;
  Statement known = context.db.Prepare("SELECT name FROM game_players WHERE account_uid = ?");
  known.Bind(1, player);
  return known.Step() ? known.Text(0) : std::string();
}

Json Attacker(RouteContext& context, const std::string& id, std::optional<std::int64_t> score) {
  Json attacker = Json::MakeObject();
  attacker.Set("id", id);
  attacker.Set("name", NameOf(context, id));
  if (score) attacker.Set("score", *score);
  return attacker;
}

Loot LootOf(RouteContext& context, const config::PackFormats& packs) {
  std::map<std::int32_t, std::int64_t> loot;
  for (const auto& element : config::LootConfigExtensions::UnpackLoot(GameData::Of(context).Loot(), packs))
    if (element.LootFormat.Count > 0) loot[element.LootFormat.ID] += element.LootFormat.Count;
  return {loot.begin(), loot.end()};
}

// What one siege's letters share: who struck and for how much, and the figures of the whole siege.
struct SiegeFigures {
  std::vector<std::string> members;  // in the order they joined
  std::map<std::string, std::int64_t> damage;
  std::string mvp;  // the one who dealt the most, none when nobody struck
  std::int64_t mvpDamage = 0;
  std::int64_t total = 0;
  std::int32_t strikers = 0;

  std::int64_t Of(const std::string& player) const {
    auto found = damage.find(player);
    return found == damage.end() ? 0 : found->second;
  }
  std::int64_t Average() const { return strikers > 0 ? total / strikers : 0; }
};

SiegeFigures FiguresOf(RouteContext& context, const Siege& siege) {
  SiegeFigures figures;
  figures.members = sieges::Members(context, siege.id);
  for (const auto& [player, dealt] : sieges::Damages(context, siege.id)) {
    figures.damage[player] = dealt;
    if (dealt <= 0) continue;
    if (figures.mvp.empty()) {
      figures.mvp = player;
      figures.mvpDamage = dealt;
    }
    figures.total += dealt;
    ++figures.strikers;
  }
  return figures;
}

std::string FinderOf(const Siege& siege, const SiegeFigures& figures) {
  if (!siege.owner.empty()) return siege.owner;
  return figures.members.empty() ? std::string() : figures.members.front();
}

void SetAverage(Json& body, const SiegeFigures& figures) {
  if (figures.strikers <= 0) return;
  body.Set("total_attackers", figures.strikers);
  body.Set("points_per_attacker", figures.Average());
}

Json BossBody(RouteContext& context, const Siege& siege, const SiegeFigures& figures, bool fallen,
              const std::string& reader, const std::string& lastHit) {
  Json body = Json::MakeObject();
  body.Set("subtype", fallen ? "score_reward" : "escaped");
  body.Set("boss_id", siege.bossId);
  body.Set("score", figures.Of(reader));
  const std::string finder = FinderOf(siege, figures);
  if (!finder.empty() && finder != reader) body.Set("finder", Attacker(context, finder, figures.Of(finder)));
  if (!figures.mvp.empty() && figures.mvp != reader)
    body.Set("mvp", Attacker(context, figures.mvp, figures.mvpDamage));
  if (fallen && !lastHit.empty() && lastHit != reader)
    body.Set("last_hit", Attacker(context, lastHit, figures.Of(lastHit)));
  SetAverage(body, figures);
  return body;
}

Json LairBody(RouteContext& context, const Siege& siege, const SiegeFigures& figures, bool fallen,
              const std::string& reader) {
  Json body = Json::MakeObject();
  body.Set("subtype", fallen ? "score_reward_combo" : "escaped");
  body.Set("boss_id", siege.bossId);
  body.Set("config_id", siege.battleConfigId);
  if (!fallen) return body;
  body.Set("points", figures.Of(reader));
  body.Set("points_total", figures.total);
  SetAverage(body, figures);
  if (!figures.mvp.empty()) {
    Json mvp = Json::MakeObject();
    mvp.Set("name", NameOf(context, figures.mvp));
    mvp.Set("score", figures.mvpDamage);
    body.Set("mvp", std::move(mvp));
  }
  return body;
}

// A labyrinth's boss is its finder's floor: its points are the finder's alone, once it falls.
Json LabyrinthBody(RouteContext& context, const Siege& siege, const SiegeFigures& figures, bool fallen,
                   const std::string& reader) {
  Json body = Json::MakeObject();
  body.Set("subtype", fallen ? "score_reward_combo" : "escaped");
  body.Set("boss_id", siege.bossId);
  const auto boss = GameData::Of(context).Labyrinths().GetBossEntry(siege.bossId);
  const std::int64_t points = fallen && boss ? boss->Points : 0;
  const std::string finder = FinderOf(siege, figures);
  body.Set("points_total", points);
  body.Set("points", finder == reader ? points : 0);
  if (!finder.empty()) body.Set("finder", Attacker(context, finder, std::nullopt));
  return body;
}

const char* TypeOf(SiegeKind kind) {
  switch (kind) {
    case SiegeKind::Lair:
      return "royal_hunt";
    case SiegeKind::Labyrinth:
      return "labyrinth";
    case SiegeKind::Boss:
      break;
  }
  return "boss_siege";
}

// Whether this call is the first for the siege; marks it when it is.
bool FirstEnd(RouteContext& context, const std::string& siegeId) {
  context.db.Prepare("INSERT OR IGNORE INTO siege_end_letters (siege_id) VALUES (?)").Bind(1, siegeId).Run();
  return context.db.Changes() > 0;
}

// Before a player's letters are read: the player's sieges that no letters have told the end of yet are
// brought up to now, and those that are over send theirs.
void BringUpSieges(RouteContext& context, const std::string& player) {
  Statement query = context.db.Prepare(
      "SELECT m.siege_id FROM siege_members m WHERE m.player = ? AND NOT EXISTS (SELECT 1 FROM"
      " siege_end_letters l WHERE l.siege_id = m.siege_id)");
  query.Bind(1, player);
  std::vector<std::string> ids;
  while (query.Step()) ids.push_back(query.Text(0));
  for (const std::string& id : ids) {
    std::optional<Siege> siege = sieges::LoadSiege(context, id);
    if (!siege) continue;
    sieges::BringUpBots(context, *siege);
    PostSiegeEndLetters(context, *siege);
  }
}

// The week's end in the labyrinth: each player whose points reached some of the week's labyrinth's
// score rewards gets one letter with all of them.
void CloseLabyrinthWeek(RouteContext& context, const world::Boundary& boundary) {
  const auto ended = static_cast<std::int32_t>(boundary.ended);
  const config::ILabyrinthConfig& labyrinths = GameData::Of(context).Labyrinths();
  const std::int32_t labyrinth = labyrinths.GetSiegeId(ended, 0);
  const auto entry = labyrinth ? labyrinths.GetSiegeEntry(labyrinth) : nullptr;
  if (!entry || !entry->ScoreRewardIds) return;
  std::vector<std::shared_ptr<const config::WeeklyRatingScoreRewardEntry>> rewards;
  for (std::int32_t id : *entry->ScoreRewardIds)
    if (auto reward = labyrinths.GetReward(id)) rewards.push_back(std::move(reward));
  std::vector<std::pair<std::string, world::Letter>> letters;
  const std::string board(sieges::RulesOf(SiegeKind::Labyrinth).board);
  world::Freeze(context, board, ended);
  for (const world::Standing& row : world::Ranking(context, board, ended, labyrinth)) {
    if (IsBot(row.playerId)) continue;
    std::map<std::int32_t, std::int64_t> loot;
    for (const auto& reward : rewards) {
      if (static_cast<double>(row.points) < reward->Score) continue;
      for (const auto& [id, amount] : LootOf(context, reward->Packs)) loot[id] += amount;
    }
    if (loot.empty()) continue;
    world::Letter letter;
    letter.type = "labyrinth";
    letter.body.Set("subtype", "score");
    letter.body.Set("score", row.points);
    letter.body.Set("period", static_cast<std::int64_t>(ended));
    letter.items.assign(loot.begin(), loot.end());
    letters.emplace_back(row.playerId, std::move(letter));
  }
  world::PostLetters(context, letters);
}

// The week's end in the boss sieges: the closed week's standing is fixed, and its players and clans
// get the place and score rewards of the week's siege, one letter a reward.
void CloseBossSiegeWeek(RouteContext& context, const world::Boundary& boundary) {
  const auto ended = static_cast<std::int32_t>(boundary.ended);
  const GameData& data = GameData::Of(context);
  const std::string board(sieges::RulesOf(SiegeKind::Boss).board);
  world::Freeze(context, board, ended);
  const std::int32_t siegeId = data.BossSieges().GetSiegeId(ended, 0);
  const auto* rewards = dynamic_cast<const config::ISiegeRewardsGetter*>(&data.BossSieges());
  if (siegeId == 0 || rewards == nullptr) return;
  const ratings::RewardTable table{
      [&](bool clan, bool member) { return rewards->GetPlaceRewards(siegeId, clan, member); },
      [&](bool clan, bool member) { return rewards->GetScoreRewards(siegeId, clan, member); }};
  ratings::PostWeekRewards(context, world::BotPopulation::Of(context), {board, ended},
                           world::Ranking(context, board, ended, siegeId), table,
                           [&](std::string_view subtype, std::int64_t figure) {
                             world::Letter letter;
                             letter.type = "boss_siege";
                             letter.body.Set("subtype", std::string(subtype));
                             letter.body.Set("score", figure);
                             letter.body.Set("period", static_cast<std::int64_t>(ended));
                             return letter;
                           });
}

// The record of the sieges whose end has been told. A store from before the record has none: the
// sieges that had already ended by then are entered as told, so that only those that end after the
// upgrade send letters, where the first look at each player's mail told every siege that ever ended.
void AddSiegeEndLetters(Database& db, const generic::DateTime& now) {
  {
    Statement table =
        db.Prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'siege_end_letters'");
    if (table.Step()) return;
  }
  db.Exec("CREATE TABLE siege_end_letters (siege_id TEXT PRIMARY KEY)");
  db.Prepare(
        "INSERT INTO siege_end_letters (siege_id) SELECT id FROM sieges WHERE hp <= 0 OR expires_at <= ?")
      .Bind(1, now.Ticks())
      .Run();
}

}  // namespace

void InstallWorldLetters(GameRoutes& routes) {
  routes.Table().AddMigration(&AddSiegeEndLetters);
  routes.Table().Shared<world::LetterSources>()->bringUps.emplace_back(&BringUpSieges);
  routes.Calendar().AddRollover("labyrinth_rewards", world::Cadence::Weekly, &CloseLabyrinthWeek);
  routes.Calendar().AddRollover("boss_siege_rewards", world::Cadence::Weekly, &CloseBossSiegeWeek);
}

void PostSiegeEndLetters(RouteContext& context, const Siege& siege, const std::string& lastHit) {
  if (siege.Alive(context.clock.UtcNow()) || !FirstEnd(context, siege.id)) return;
  const bool fallen = siege.hp <= 0;
  const SiegeFigures figures = FiguresOf(context, siege);
  // The one who dealt the most to a fallen boss counts it among his most valuable attacks.
  if (siege.kind == SiegeKind::Boss && fallen && !figures.mvp.empty() && !IsBot(figures.mvp))
    achievements::AddToStat(context, figures.mvp, config::AchievementType::BossMvp, generic::Quad(1));
  std::vector<std::pair<std::string, world::Letter>> letters;
  for (const std::string& reader : figures.members) {
    if (IsBot(reader)) continue;
    world::Letter letter;
    letter.type = TypeOf(siege.kind);
    switch (siege.kind) {
      case SiegeKind::Boss:
        letter.body = BossBody(context, siege, figures, fallen, reader, lastHit);
        break;
      case SiegeKind::Lair:
        letter.body = LairBody(context, siege, figures, fallen, reader);
        break;
      case SiegeKind::Labyrinth:
        letter.body = LabyrinthBody(context, siege, figures, fallen, reader);
        break;
    }
    if (!siege.topAttack.empty()) letter.body.Set("top_attack_id", siege.topAttack);
    letters.emplace_back(reader, std::move(letter));
  }
  world::PostLetters(context, letters);
}

void PostLairRewardLetters(RouteContext& context, const Siege& siege, std::int32_t level) {
  if (siege.kind != SiegeKind::Lair || siege.hp > 0) return;
  const Loot loot =
      LootOf(context, GameData::Of(context).RoyalHunt().Level2Reward(siege.battleConfigId, level));
  if (loot.empty()) return;
  std::vector<std::pair<std::string, world::Letter>> letters;
  for (const std::string& reader : sieges::Members(context, siege.id)) {
    if (IsBot(reader)) continue;
    world::Letter letter;
    letter.type = "royal_hunt";
    letter.body.Set("subtype", "lair_reward");
    letter.body.Set("config_id", siege.battleConfigId);
    letter.body.Set("level", level);
    letter.body.Set("boss_id", siege.bossId);
    letter.items = loot;
    letters.emplace_back(reader, std::move(letter));
  }
  world::PostLetters(context, letters);
}

void PostUnitsReturned(RouteContext& context, const std::string& account,
                       const std::map<std::int32_t, std::int64_t>& units) {
  world::Letter letter;
  letter.type = "realm";
  letter.body.Set("subtype", "units_returned");
  for (const auto& [lootId, count] : units)
    if (count > 0) letter.items.emplace_back(lootId, count);
  if (letter.items.empty()) return;
  world::PostLetter(context, account, letter);
}

}  // namespace orvik::local_server::game::mail
