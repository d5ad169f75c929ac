/*
 * Keeps each account's ability timers, ascension bonus and ascension count in three tables, with
 * times stored as ticks. Reads give a default or nothing when the account has no row, and writes
 * insert or update, so no account needs preparing first. Both resets delete the timer rows, but
 * only ResetAbilities also touches the bonus, the ascension time and the count. AbilityLocked
 * stands apart: it reads no table here and decides from the configuration and the player's stored
 * hero.
 */
#include "local_server/game/abilities/ability_store.h"

#include <charconv>

#include "config/abilities/hero_abilities_config.h"
#include "generic/time/clock.h"
#include "generic/time/date_time.h"
#include "local_server/game/game_data.h"
#include "local_server/game/heroes/hero_store.h"
#include "local_server/server/database.h"

namespace orvik::local_server::game {

using generic::Json;

// The ascension time may be null because SetAntientBonus can create the row before any ascension.
// The bonus is kept as text, which SetAntientBonus writes and AntientBonus parses.
void AddAbilitySchemas(RouteTable& routes) {
  routes
      .AddSchema(
          "CREATE TABLE IF NOT EXISTS game_abilities (account_uid TEXT NOT NULL, type INTEGER NOT NULL,"
          " created_at INTEGER NOT NULL, expires_at INTEGER NOT NULL, PRIMARY KEY (account_uid, type))")
      .AddSchema(
          "CREATE TABLE IF NOT EXISTS game_ascension (account_uid TEXT PRIMARY KEY,"
          " antient_bonus TEXT NOT NULL, last_ascension_at INTEGER)")
      .AddSchema(
          "CREATE TABLE IF NOT EXISTS game_ascension_counts (account_uid TEXT PRIMARY KEY,"
          " ascensions INTEGER NOT NULL)");
}

bool AbilityLocked(RouteContext& context, const std::string& accountUid, config::AbilityType type) {
  auto [heroId, level] = GameData::Of(context).HeroAbilities().FindHero(type);
  // Hero id 0 means that no hero gives the ability, so it is open to everyone.
  if (heroId == 0) return false;
  auto hero = LoadHero(context, accountUid, heroId);
  // The missing hero is tested first, as the later tests dereference it. With an unlocking level
  // of 50, a hero at 49 leaves the ability locked and one at 50 opens it.
  return !hero || !hero->IsActiveAndNotShared() || hero->Level < level;
}

Json AbilitiesJson(RouteContext& context, const std::string& accountUid) {
  Json list = Json::MakeArray();
  auto rows = context.db.Prepare(
      "SELECT type, created_at, expires_at FROM game_abilities WHERE account_uid = ? ORDER BY type");
  rows.Bind(1, accountUid);
  while (rows.Step()) {
    Json ability = Json::MakeObject();
    ability.Set("config_id", rows.Int(0));
    ability.Set("created_at", generic::DateTime(rows.Int(1)).ToString());
    ability.Set("expires_at", generic::DateTime(rows.Int(2)).ToString());
    list.Push(std::move(ability));
  }
  return list;
}

// Also gives none after either reset, because the activation time goes with the deleted row.
std::optional<generic::DateTime> AbilityActivatedAt(RouteContext& context, const std::string& accountUid,
                                                    std::int32_t type) {
  auto row = context.db.Prepare("SELECT created_at FROM game_abilities WHERE account_uid = ? AND type = ?");
  row.Bind(1, accountUid).Bind(2, static_cast<std::int64_t>(type));
  if (!row.Step()) return std::nullopt;
  return generic::DateTime(row.Int(0));
}

double AntientBonus(RouteContext& context, const std::string& accountUid) {
  auto row = context.db.Prepare("SELECT antient_bonus FROM game_ascension WHERE account_uid = ?");
  row.Bind(1, accountUid);
  if (!row.Step()) return 1;
  std::string text = row.Text(0);
  // The parser leaves this value untouched when the text is not a number, so such a row reads as
  // 1, the same as no row.
  double value = 1;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

void SetAntientBonus(RouteContext& context, const std::string& accountUid, double bonus) {
  // The shortest text that reads back to the same double.
  char buffer[32];
  // The shortest form of a double fits well within 32 characters; 1e50 becomes "1e+50". No
  // terminator is written, so the length below must come from the returned end pointer. The update
  // names only the bonus and so keeps a stored ascension time.
  auto end = std::to_chars(buffer, buffer + sizeof buffer, bonus).ptr;
  context.db
      .Prepare(
          "INSERT INTO game_ascension (account_uid, antient_bonus) VALUES (?, ?)"
          " ON CONFLICT (account_uid) DO UPDATE SET antient_bonus = excluded.antient_bonus")
      .Bind(1, accountUid)
      .Bind(2, std::string_view(buffer, static_cast<std::size_t>(end - buffer)))
      .Run();
}

// Deleting the timers also lets abilities be activated again at once, since the cooldown check
// passes when it finds no row.
void ResetAbilities(RouteContext& context, const std::string& accountUid) {
  context.db.Prepare("DELETE FROM game_abilities WHERE account_uid = ?").Bind(1, accountUid).Run();
  context.db
      .Prepare(
          "INSERT INTO game_ascension (account_uid, antient_bonus, last_ascension_at) VALUES (?, '1', ?)"
          " ON CONFLICT (account_uid) DO UPDATE SET antient_bonus = '1',"
          " last_ascension_at = excluded.last_ascension_at")
      .Bind(1, accountUid)
      .Bind(2, context.clock.UtcNow().Ticks())
      .Run();
  // The first ascension inserts 1; each later one adds 1 to the stored count.
  context.db
      .Prepare(
          "INSERT INTO game_ascension_counts (account_uid, ascensions) VALUES (?, 1)"
          " ON CONFLICT (account_uid) DO UPDATE SET ascensions = ascensions + 1")
      .Bind(1, accountUid)
      .Run();
}

void ResetAbilityCooldowns(RouteContext& context, const std::string& accountUid) {
  // The rows go whole, activation times included, so a doubling still waiting for its next
  // activation is cleared too.
  context.db.Prepare("DELETE FROM game_abilities WHERE account_uid = ?").Bind(1, accountUid).Run();
}

std::optional<generic::DateTime> LastAscensionAt(RouteContext& context, const std::string& accountUid) {
  auto row = context.db.Prepare("SELECT last_ascension_at FROM game_ascension WHERE account_uid = ?");
  row.Bind(1, accountUid);
  // A row with a null time belongs to an account that has had a bonus set but has not ascended; it
  // counts as none, like a missing row.
  if (!row.Step() || row.IsNull(0)) return std::nullopt;
  return generic::DateTime(row.Int(0));
}

std::string LastAscensionText(RouteContext& context, const std::string& accountUid) {
  auto last = LastAscensionAt(context, accountUid);
  return last ? last->ToString() : std::string();
}

std::int64_t AscensionCount(RouteContext& context, const std::string& accountUid) {
  auto row = context.db.Prepare("SELECT ascensions FROM game_ascension_counts WHERE account_uid = ?");
  row.Bind(1, accountUid);
  return row.Step() ? row.Int(0) : 0;
}

}  // namespace orvik::local_server::game
