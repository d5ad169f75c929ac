/*
 * Keeps an account's heroes as one JSON record per row of game_heroes, and builds the statistics,
 * profile list and ownership checks from those rows. Nothing is cached here, so each call that
 * needs heroes queries and parses them again. A change is made by loading a hero, altering the
 * returned copy and passing it to SaveHero. Saving and removing leave the statistics alone, so the
 * caller runs CountHeroStats after the save for the new totals to be seen.
 */
#include "local_server/game/heroes/hero_store.h"

#include <algorithm>

#include "config/constants/global_config.h"
#include "config/enumerations/enumerations.h"
#include "config/heroes/heroes_config.h"
#include "local_server/game/achievements/achievement_store.h"
#include "local_server/game/game_data.h"
#include "local_server/game/request_reads.h"
#include "local_server/server/database.h"
#include "model/formulas/hero_stats.h"
#include "model/players/player_hero.h"

namespace orvik::local_server::game {

using generic::Json;
using model::HeroData;

void CountHeroStats(RouteContext& context, const std::string& accountUid) {
  const std::vector<HeroData> heroes = LoadHeroes(context, accountUid);
  std::int64_t stars = 0;
  std::int64_t valor = 0;
  // Negative values count as zero, so one odd record cannot pull down the sum: stars of 3, -1 and
  // 2 give 5.
  for (const HeroData& hero : heroes) {
    stars += std::max(hero.Stars, 0);
    valor += std::max(hero.Valor, 0);
  }
  using config::AchievementType;
  const auto raise = [&](AchievementType type, std::int64_t value) {
    achievements::RaiseStat(context, accountUid, static_cast<std::int32_t>(type), generic::Quad(value));
  };
  raise(AchievementType::HeroCount, static_cast<std::int64_t>(heroes.size()));
  raise(AchievementType::HeroStars, stars);
  raise(AchievementType::HeroValor, valor);
}

void AddHeroSchemas(RouteTable& routes) {
  // An existing table is left as it is, so a column added to this text would not reach a store
  // that already has the table.
  routes.AddSchema(
      "CREATE TABLE IF NOT EXISTS game_heroes (account_uid TEXT NOT NULL, config_id INTEGER NOT NULL,"
      " record TEXT NOT NULL, PRIMARY KEY (account_uid, config_id))");
}

namespace {

// A record that Parse rejects throws rather than being skipped, so a single bad row fails the
// whole of LoadHeroes and whatever called it.
HeroData ReadStored(const std::string& text) {
  auto hero = HeroData::Parse(generic::ParseJson(text));
  // Only this server writes the table, so a record that does not read back is a fault of ours.
  if (!hero) throw std::runtime_error("A stored hero does not read back");
  return *hero;
}

}  // namespace

std::vector<HeroData> LoadHeroes(RouteContext& context, const std::string& accountUid) {
  std::vector<HeroData> heroes;
  auto rows = context.db.Prepare("SELECT record FROM game_heroes WHERE account_uid = ? ORDER BY config_id");
  rows.Bind(1, accountUid);
  while (rows.Step()) heroes.push_back(ReadStored(rows.Text(0)));
  return heroes;
}

// An empty result means only that the account has no such row; an unreadable record throws
// instead.
std::optional<HeroData> LoadHero(RouteContext& context, const std::string& accountUid,
                                 std::int32_t configId) {
  auto row = context.db.Prepare("SELECT record FROM game_heroes WHERE account_uid = ? AND config_id = ?");
  row.Bind(1, accountUid).Bind(2, static_cast<std::int64_t>(configId));
  if (!row.Step()) return std::nullopt;
  return ReadStored(row.Text(0));
}

// The row's key comes from the hero itself, so altering ConfigId before saving writes another row
// and leaves the old one. An existing record is replaced whole, not merged: the last of two saves
// wins.
void SaveHero(RouteContext& context, const std::string& accountUid, const HeroData& hero) {
  context.db
      .Prepare(
          "INSERT INTO game_heroes (account_uid, config_id, record) VALUES (?, ?, ?)"
          " ON CONFLICT (account_uid, config_id) DO UPDATE SET record = excluded.record")
      .Bind(1, accountUid)
      .Bind(2, static_cast<std::int64_t>(hero.ConfigId))
      .Bind(3, generic::WriteJson(hero.ToJson()))
      .Run();
}

// Removing a hero the account does not have deletes no row and is not reported.
void RemoveHero(RouteContext& context, const std::string& accountUid, std::int32_t configId) {
  context.db.Prepare("DELETE FROM game_heroes WHERE account_uid = ? AND config_id = ?")
      .Bind(1, accountUid)
      .Bind(2, static_cast<std::int64_t>(configId))
      .Run();
}

Json BestHeroesJson(RouteContext& context, const std::string& accountUid, std::size_t count) {
  const GameData& data = GameData::Of(context);
  const config::IHeroesConfig& config = data.Heroes();
  // Built once and shared by the damage calculation of every hero in the loop.
  model::LevelMilestones milestones(data.Global().HeroDPSMultipliers());
  std::vector<std::pair<model::HeroData, generic::Quad>> ranked;
  for (HeroData& hero : LoadHeroes(context, accountUid)) {
    auto entry = config.GetHeroEntry(hero.ConfigId);
    // Heroes without a config entry, of another type or below level 1 are left out, so the list
    // can be shorter than count even when the account has many heroes.
    if (!entry || entry->Type != config::HeroType::DPS || hero.Level < 1) continue;
    const generic::Quad dps = model::hero_stats::ProfileDps(config, *entry, milestones, hero.Level, hero.Gild,
                                                            hero.Stars, hero.Rarity);
    // The hero is moved from here, so its fields must be read for the damage before this point.
    ranked.emplace_back(std::move(hero), dps);
  }
  // Strongest first; heroes of equal damage by config id, as they were loaded.
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  // The cut has to follow the sort: with 7 ranked heroes and a count of 5 the two weakest go,
  // while 3 ranked heroes all stay.
  if (ranked.size() > count) ranked.resize(count);
  Json list = Json::MakeArray();
  for (const auto& [hero, dps] : ranked) {
    Json entry = Json::MakeObject();
    entry.Set("id", hero.ConfigId);
    entry.Set("dps_value", generic::ToJsonValue(dps));
    entry.Set("level", hero.Level);
    entry.Set("rarity", hero.Rarity);
    entry.Set("stars", hero.Stars);
    entry.Set("gild_rank", hero.Gild);
    entry.Set("valor_rank", hero.Valor);
    entry.Set(model::PlayerHero::InfGemKey, hero.HasInfinityGem());
    list.Push(std::move(entry));
  }
  return list;
}

// Writes the full records in the order given, unlike the chosen fields of BestHeroesJson.
Json HeroesJson(const std::vector<HeroData>& heroes) {
  Json list = Json::MakeArray();
  for (const HeroData& hero : heroes) list.Push(hero.ToJson());
  return list;
}

HeroData RequireActiveHero(RouteContext& context, const std::string& accountUid, std::int32_t configId) {
  auto hero = LoadHero(context, accountUid, configId);
  // A missing hero and one that is inactive or shared get the same answer. The dereference below
  // relies on Refuse not returning.
  if (!hero || !hero->IsActiveAndNotShared()) Refuse(409, "The hero is not yours to change");
  return *hero;
}

bool HasActiveDamageHero(RouteContext& context, const std::string& accountUid) {
  const config::IHeroesConfig& heroes = GameData::Of(context).Heroes();
  for (const model::HeroData& hero : LoadHeroes(context, accountUid)) {
    const auto entry = heroes.GetHeroEntry(hero.ConfigId);
    // Stricter than the filter of BestHeroesJson, which checks neither IsEnabled nor whether the
    // hero is active and unshared.
    if (entry != nullptr && entry->IsEnabled && entry->Type == config::HeroType::DPS &&
        hero.IsActiveAndNotShared())
      return true;
  }
  return false;
}

// Depends on the config alone, so the ids are the same for every account.
Json BaseHeroIds(const RouteContext& context) {
  Json ids = Json::MakeArray();
  for (const auto& entry : GameData::Of(context).Heroes().GetAllHeroes()) {
    if (entry->ShowByGold) ids.Push(entry->ID);
  }
  return ids;
}

}  // namespace orvik::local_server::game
