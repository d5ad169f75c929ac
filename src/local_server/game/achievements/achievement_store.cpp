/*
 * Keeps one database row per account and statistic, and derives tiers, badges and reward modifiers
 * from it on demand by comparing the stored progress with the thresholds of the statistic's chain
 * in the catalogue. Writes of progress load the row, pass through MoveTo, which caps the value and
 * drops it unless it is a rise, and end in SaveStat. WatchStat alone changes the seen count, and
 * the pending flags come from comparing that count with Reached. The reading functions store
 * nothing, so a change of the catalogue's thresholds or rewards shows in the next reply.
 */
#include "local_server/game/achievements/achievement_store.h"

#include <algorithm>
#include <array>
#include <set>

#include "config/achievements/achievements_config.h"
#include "config/enumerations/enumerations.h"
#include "local_server/game/game_data.h"
#include "local_server/server/database.h"
#include "local_server/server/route_table.h"

namespace orvik::local_server::game::achievements {

using config::AchievementRewardType;
using generic::Json;
using generic::Quad;

namespace {

struct Stat {
  std::int32_t id = 0;
  Quad progress = Quad::Zero;
  // A number of achievements, not an id or a time: how many of the chain were reached when the
  // player last looked. It is comparable only with what Reached returns.
  std::int64_t seen = 0;
};

std::vector<Stat> LoadStats(RouteContext& context, const std::string& account) {
  std::vector<Stat> stats;
  auto rows = context.db.Prepare(
      "SELECT stat_id, bits, exponent, seen FROM achievement_stats WHERE account_uid = ? ORDER BY stat_id");
  rows.Bind(1, account);
  while (rows.Step()) {
    std::array<std::int64_t, 2> parts{rows.Int(1), rows.Int(2)};
    stats.push_back(
        Stat{static_cast<std::int32_t>(rows.Int(0)), generic::DeserializeQuad(parts), rows.Int(3)});
  }
  return stats;
}

// None means the account has no row for the statistic yet. The writers of progress then start from
// a fresh Stat at zero, while WatchStat does nothing.
std::optional<Stat> LoadStat(RouteContext& context, const std::string& account, std::int32_t statId) {
  static const StatementText kStat(
      "SELECT bits, exponent, seen FROM achievement_stats WHERE account_uid = ? AND stat_id = ?");
  auto row = context.db.Prepare(kStat);
  row.Bind(1, account).Bind(2, static_cast<std::int64_t>(statId));
  if (!row.Step()) return std::nullopt;
  std::array<std::int64_t, 2> parts{row.Int(0), row.Int(1)};
  return Stat{statId, generic::DeserializeQuad(parts), row.Int(2)};
}

// Overwrites the whole row, the seen count included, so a caller must start from the loaded Stat:
// saving a fresh one over an existing row would make every reached tier pending again.
void SaveStat(RouteContext& context, const std::string& account, const Stat& stat) {
  auto [bits, exponent] = generic::SerializeQuad(stat.progress);
  context.db
      .Prepare(
          "INSERT INTO achievement_stats (account_uid, stat_id, bits, exponent, seen) VALUES (?, ?, ?, ?, ?)"
          " ON CONFLICT (account_uid, stat_id) DO UPDATE SET bits = excluded.bits, exponent = "
          "excluded.exponent,"
          " seen = excluded.seen")
      .Bind(1, account)
      .Bind(2, static_cast<std::int64_t>(stat.id))
      .Bind(3, static_cast<std::int64_t>(bits))
      .Bind(4, exponent)
      .Bind(5, stat.seen)
      .Run();
}

// The statistic's chain, none when the catalogue has no achievement for it.
std::shared_ptr<const config::StatAchievementEntry> Chain(const RouteContext& context, std::int32_t statId) {
  auto chain = GameData::Of(context).Achievements().GetStat(statId);
  return chain && !chain->Achievements.empty() ? chain : nullptr;
}

// How many of the chain's achievements the progress reaches.
std::int64_t Reached(const config::StatAchievementEntry& chain, Quad progress) {
  // A threshold met exactly counts. With thresholds 10, 100 and 1000, a progress of 100 gives 2
  // and a progress of 99 gives 1.
  return std::count_if(chain.Achievements.begin(), chain.Achievements.end(),
                       [&](const auto& achievement) { return achievement->Value <= progress; });
}

// Moves a statistic of the chain to `value`, never down and never past its last threshold.
void MoveTo(RouteContext& context, const std::string& account, const config::StatAchievementEntry& chain,
            Stat stat, Quad value) {
  if (!value.IsFinite()) return;
  // The last entry's threshold is taken as the cap, which relies on the chain being in rising
  // order and not empty; Chain returns no empty one.
  Quad capped = std::min(value, chain.Achievements.back()->Value);
  // An equal value is dropped too, so a statistic already at its cap costs no write, and one that
  // has never risen above zero gets no row.
  if (!(capped > stat.progress)) return;
  stat.progress = capped;
  SaveStat(context, account, stat);
}

}  // namespace

// The primary key is what SaveStat's ON CONFLICT clause names; without it the upsert would fail.
void AddAchievementSchemas(RouteTable& routes) {
  routes.AddSchema(
      "CREATE TABLE IF NOT EXISTS achievement_stats (account_uid TEXT NOT NULL, stat_id INTEGER NOT NULL,"
      " bits INTEGER NOT NULL, exponent INTEGER NOT NULL, seen INTEGER NOT NULL,"
      " PRIMARY KEY (account_uid, stat_id))");
}

void AddToStat(RouteContext& context, const std::string& account, config::AchievementType type, Quad amount) {
  if (!(amount > Quad::Zero)) return;
  const auto& catalogue = GameData::Of(context).Achievements();
  // A type of one chain has the type's own statistic; any other has a statistic for each chain that
  // lists its achievements, and each of them counts.
  std::set<std::int32_t> statIds;
  // Several achievements usually lead to the same chain, and the set keeps each statistic once, so
  // the amount is not added once per tier.
  for (const auto& [id, achievement] : catalogue.Achievements())
    if (achievement->Type == type)
      if (auto chain = catalogue.GetStatForAchievement(id)) statIds.insert(chain->ID);
  for (std::int32_t statId : statIds) {
    auto chain = Chain(context, statId);
    if (!chain) continue;
    Stat stat = LoadStat(context, account, statId).value_or(Stat{statId});
    const Quad now = stat.progress;
    // With progress 90, an amount of 25 and a last threshold of 100, the sum 115 is stored as 100.
    MoveTo(context, account, *chain, std::move(stat), now + amount);
  }
}

void CountGoldEarned(RouteContext& context, const std::string& account, Quad gold) {
  AddToStat(context, account, config::AchievementType::GoldEarned, gold);
  AddToStat(context, account, config::AchievementType::GoldEarnedTotal, gold);
}

// Here the value is the new total, not an increment: with 40 stored, 30 changes nothing and 50
// stores 50.
void RaiseStat(RouteContext& context, const std::string& account, std::int32_t statId, Quad value) {
  auto chain = Chain(context, statId);
  if (!chain) return;
  MoveTo(context, account, *chain, LoadStat(context, account, statId).value_or(Stat{statId}), value);
}

void WatchStat(RouteContext& context, const std::string& account, std::int32_t statId) {
  auto chain = Chain(context, statId);
  auto stat = LoadStat(context, account, statId);
  if (!chain || !stat) return;
  // Marks every tier reached so far, not just one: if three are reached and one was seen, the
  // count goes from 1 to 3.
  stat->seen = Reached(*chain, stat->progress);
  SaveStat(context, account, *stat);
}

bool AnyPending(RouteContext& context, const std::string& account) {
  for (const Stat& stat : LoadStats(context, account))
    if (auto chain = Chain(context, stat.id); chain && Reached(*chain, stat.progress) > stat.seen)
      return true;
  return false;
}

Json AchievementsJson(RouteContext& context, const std::string& account) {
  Json list = Json::MakeArray();
  for (const Stat& stat : LoadStats(context, account)) {
    auto chain = Chain(context, stat.id);
    Json record = Json::MakeObject();
    record.Set("config_id", stat.id);
    // A statistic without a chain is still listed, but never as pending; the badges and modifiers
    // leave it out.
    record.Set("pending", chain != nullptr && Reached(*chain, stat.progress) > stat.seen);
    record.Set("actual_progress", stat.progress.ToDict());
    list.Push(std::move(record));
  }
  return list;
}

Json BadgesJson(RouteContext& context, const std::string& account) {
  Json badges = Json::MakeArray();
  for (const Stat& stat : LoadStats(context, account)) {
    auto chain = Chain(context, stat.id);
    if (!chain) continue;
    for (const auto& achievement : chain->Achievements)
      if (achievement->Badge && achievement->Badge->IsEnabled && achievement->Value <= stat.progress)
        badges.Push(achievement->Badge->ID);
  }
  return badges;
}

Json ModifiersJson(RouteContext& context, const std::string& account, double antientBonus) {
  // The multipliers compound from 1 and the click damage sums from 0, so a player with nothing
  // reached gets neutral values. Multipliers of 1.5 and 2 give 3, while additions of 5 and 10 give
  // 15.
  double dps = 1;
  double click = 0;
  for (const Stat& stat : LoadStats(context, account)) {
    auto chain = Chain(context, stat.id);
    if (!chain) continue;
    for (const auto& achievement : chain->Achievements) {
      // A hidden achievement gives no reward here, though Reached still counts it towards the
      // pending flag.
      if (achievement->IsHidden || !(achievement->Value <= stat.progress)) continue;
      if (achievement->RewardType == AchievementRewardType::DPSMultiplier) dps *= achievement->RewardValue;
      if (achievement->RewardType == AchievementRewardType::ClickDamageAdditive)
        click += achievement->RewardValue;
    }
  }
  Json modifiers = Json::MakeObject();
  modifiers.Set("adps", dps);
  modifiers.Set("aclc", click);
  modifiers.Set("antb", antientBonus);
  return modifiers;
}

}  // namespace orvik::local_server::game::achievements
