/*
 * Keeps a player's state in database tables keyed by account: identity and snapshot, purse and
 * highest level, loot counts, run levels, activity, flag and picture. Loaders turn a missing row
 * into defaults, and savers insert or overwrite the row, so callers need not know whether one
 * exists. Item grants and spends are routed by loot type: gold goes through a freshly loaded
 * PlayerRecord, artifacts and heroes may become owned things, and the rest ends in one loot row.
 * Amounts are read, checked and then written as new totals, which relies on the request's single
 * transaction. Refusals are thrown as RouteError.
 */
#include "local_server/game/player_store.h"

#include <algorithm>
#include <limits>

#include "config/artifacts/artifact_entries.h"
#include "config/artifacts/artifacts_config.h"
#include "config/heroes/heroes_config.h"
#include "config/loot/loot_extensions.h"
#include "generic/numbers/double_text.h"
#include "generic/text/parsing.h"
#include "local_server/backend/backend_auth.h"
#include "local_server/game/account_deletion/account_deletion.h"
#include "local_server/game/achievements/achievement_store.h"
#include "local_server/game/chat/chat_routes.h"
#include "local_server/game/game_data.h"
#include "local_server/game/game_routes.h"
#include "local_server/game/heroes/hero_store.h"
#include "local_server/server/database.h"
#include "local_server/server/route_table.h"
#include "local_server/world/world_random.h"
#include "model/formulas/gold_packs.h"
#include "model/players/player_records.h"

namespace orvik::local_server::game {

using generic::Json;

namespace {

// The stream of the players' seeds among the world's draws.
constexpr std::uint64_t PlayerSeeds = 0x706c617965727365ULL;

// A new player's seed, which the client's drops are rolled from: the world's draw for the number of
// players stored before it, so that a world gives its players the same seeds in the order they come
// and a game played again the same way meets the same drops. Non-zero and within the 32-bit signed
// range the client clamps to.
std::int64_t NewSeed(RouteContext& context) {
  // The count must be taken before the new player's row is inserted, as LoadOrCreatePlayer does by
  // calling this ahead of SavePlayer. The first player of a world is then drawn with 0, the second
  // with 1; counting after the insert would shift every seed by one.
  auto stored = context.db.Prepare("SELECT COUNT(*) FROM game_players");
  const std::int64_t before = stored.Step() ? stored.Int(0) : 0;
  world::WorldRandom random(
      world::KeyOf(context.settings.worldSeed, {PlayerSeeds, static_cast<std::uint64_t>(before)}));
  return random.Range(1, std::numeric_limits<std::int32_t>::max());
}

}  // namespace

// These statements only create what is absent, so a column added to one of them would not reach a
// store that already has the table. The primary keys are also the conflict targets of the upserts
// below, which cannot work without them. Gold and seconds_per_kill are text because they hold a
// written Quad and a formatted double.
void AddPlayerSchemas(RouteTable& routes) {
  routes
      .AddSchema(
          "CREATE TABLE IF NOT EXISTS game_players (account_uid TEXT PRIMARY KEY, seed INTEGER NOT NULL,"
          " name TEXT NOT NULL, created_at TEXT NOT NULL, snapshot TEXT)")
      .AddSchema(
          "CREATE TABLE IF NOT EXISTS game_progress (account_uid TEXT PRIMARY KEY, gold TEXT NOT NULL,"
          " max_reached_level INTEGER NOT NULL)")
      .AddSchema(
          "CREATE TABLE IF NOT EXISTS game_loot (account_uid TEXT NOT NULL, kind TEXT NOT NULL,"
          " item TEXT NOT NULL, amount INTEGER NOT NULL, PRIMARY KEY (account_uid, kind, item))")
      .AddSchema(
          "CREATE TABLE IF NOT EXISTS game_activity (account_uid TEXT PRIMARY KEY, last_seen INTEGER,"
          " last_report INTEGER, seconds_per_kill TEXT NOT NULL)")
      .AddSchema(
          "CREATE TABLE IF NOT EXISTS game_pending_loot (account_uid TEXT PRIMARY KEY, drops INTEGER NOT "
          "NULL)")
      // Kept apart from the progress table, so that a store made before the run was kept gains it as
      // it opens, and its players carry on from level 1 of their run.
      .AddSchema(
          "CREATE TABLE IF NOT EXISTS game_run_levels (account_uid TEXT PRIMARY KEY,"
          " current_level INTEGER NOT NULL, current_max_level INTEGER NOT NULL,"
          " current_progress INTEGER NOT NULL)")
      .AddSchema(
          "CREATE TABLE IF NOT EXISTS game_player_countries (account_uid TEXT PRIMARY KEY, flag TEXT NOT "
          "NULL,"
          " chosen INTEGER NOT NULL)")
      .AddSchema(
          "CREATE TABLE IF NOT EXISTS game_player_avatars (account_uid TEXT PRIMARY KEY,"
          " avatar_url TEXT NOT NULL)");
}

std::string LoadAvatar(RouteContext& context, const std::string& account) {
  auto row = context.db.Prepare("SELECT avatar_url FROM game_player_avatars WHERE account_uid = ?");
  row.Bind(1, account);
  return row.Step() ? row.Text(0) : std::string();
}

namespace {

// What others keep of a deleted player (their letters, closed weeks, a profile they open) stays, under
// no name of his: the game shows the deleted player's text for this key and type.
void MarkDeleted(generic::Json& record) {
  // Both keys are overwritten in place and the rest of the record, such as its id, is left alone.
  record.Set("name", std::string(kDeletedPlayerName));
  record.Set("role", static_cast<std::int32_t>(model::PlayerFlag::Deleted));
}

}  // namespace

// The plain name and role are written first and replaced afterwards if the player is deleted, so
// the order matters. Writing the role in both cases also clears any that the record carried
// before.
void SetShownName(generic::Json& record, RouteContext& context, const std::string& player,
                  const std::string& name) {
  record.Set("name", name);
  record.Set("role", static_cast<std::int32_t>(model::PlayerFlag::None));
  if (IsDeletedPlayer(context, player)) MarkDeleted(record);
}

// A record that is no object, has no "id", or has one that is not a string is left untouched. The
// id is a pointer to the record's own text, so it has to be used for the lookup before the record
// is changed, which the overload does.
void ShowIfDeleted(generic::Json& record, RouteContext& context) {
  const generic::Json* kept = record.IsObject() ? record.Find("id") : nullptr;
  const std::string* id = kept ? kept->IfString() : nullptr;
  if (id != nullptr) ShowIfDeleted(record, context, *id);
}

void ShowIfDeleted(generic::Json& record, RouteContext& context, const std::string& player) {
  if (record.IsObject() && IsDeletedPlayer(context, player)) MarkDeleted(record);
}

void SaveAvatar(RouteContext& context, const std::string& account, const std::string& avatar) {
  context.db
      .Prepare(
          "INSERT INTO game_player_avatars (account_uid, avatar_url) VALUES (?, ?)"
          " ON CONFLICT (account_uid) DO UPDATE SET avatar_url = excluded.avatar_url")
      .Bind(1, account)
      .Bind(2, avatar)
      .Run();
}

std::string LoadCountry(RouteContext& context, const std::string& account) {
  auto row = context.db.Prepare("SELECT flag FROM game_player_countries WHERE account_uid = ?");
  row.Bind(1, account);
  return row.Step() ? row.Text(0) : std::string("WOR");
}

// The WHERE clause lets a picked flag replace anything, and a locale's flag replace only another
// locale's. With "FIN" stored as chosen, saving "SWE" with chosen false changes nothing and raises
// no error; with chosen true it stores "SWE". A first save is a plain insert, which the clause
// does not touch.
void SaveCountry(RouteContext& context, const std::string& account, const std::string& flag, bool chosen) {
  context.db
      .Prepare(
          "INSERT INTO game_player_countries (account_uid, flag, chosen) VALUES (?, ?, ?)"
          " ON CONFLICT (account_uid) DO UPDATE SET flag = excluded.flag, chosen = excluded.chosen"
          " WHERE excluded.chosen = 1 OR game_player_countries.chosen = 0")
      .Bind(1, account)
      .Bind(2, flag)
      .Bind(3, static_cast<std::int64_t>(chosen ? 1 : 0))
      .Run();
}

// A stored player comes back with its snapshot unread, and a player without a progress row keeps
// the record's defaults of no gold and level 1. An unknown account is written at once, so the next
// load in the same request finds the same seed.
PlayerRecord LoadOrCreatePlayer(RouteContext& context, const std::string& accountUid) {
  PlayerRecord player;
  player.accountUid = accountUid;
  auto found = context.db.Prepare("SELECT seed, name, created_at FROM game_players WHERE account_uid = ?");
  found.Bind(1, accountUid);
  if (found.Step()) {
    player.seed = found.Int(0);
    // The name is cleared in the returned record only. The row keeps the old text until the next
    // SavePlayer, which sees that the names differ and writes the empty one. For an account
    // "ab12cd" the name concerned is "Delver-ab12".
    player.name = found.Text(1);
    // Earlier stores named every new player after its account's tag; that name was never picked.
    if (player.name == "Delver-" + accountUid.substr(0, 4)) player.name.clear();
    player.createdAt = found.Text(2);
    // The field defaults to true, so it must be turned off here. Otherwise SavePlayer would take
    // the empty snapshot of this record for the real one and overwrite the stored snapshot with
    // NULL.
    player.snapshotRead = false;
    auto progress =
        context.db.Prepare("SELECT gold, max_reached_level FROM game_progress WHERE account_uid = ?");
    progress.Bind(1, accountUid);
    if (progress.Step()) {
      player.gold = generic::Quad::ParseDictionary(generic::ParseJson(progress.Text(0)));
      player.maxReachedLevel = progress.Int(1);
    }
    return player;
  }
  player.seed = NewSeed(context);
  // A new player has no name until it picks one: the game then shows its clicking hero's own name, and
  // its first session may take the name of the player's backend account.
  player.createdAt = backend::NowText(context);
  // A new record still has snapshotRead true and a null snapshot, so this inserts the row with a
  // NULL snapshot, and a progress row beside it.
  SavePlayer(context, player);
  return player;
}

// The flag may be set only after KeptSnapshot has run, since that returns the record's own
// snapshot once the flag is true. Later calls skip the query and give the same object, so edits
// made through the reference are stored by the next SavePlayer. A snapshot put on an unread record
// before this call is replaced by the stored one.
generic::Json& ReadSnapshot(RouteContext& context, PlayerRecord& player) {
  if (!player.snapshotRead) {
    player.snapshot = KeptSnapshot(context, player);
    player.snapshotRead = true;
  }
  return player.snapshot;
}

// A missing player row and a NULL column both give a null Json. Nothing is cached in the record,
// so each call on an unread record queries and parses again.
generic::Json KeptSnapshot(RouteContext& context, const PlayerRecord& player) {
  if (player.snapshotRead) return player.snapshot;
  auto kept = context.db.Prepare("SELECT snapshot FROM game_players WHERE account_uid = ?");
  kept.Bind(1, player.accountUid);
  if (!kept.Step()) return generic::Json();
  auto text = kept.OptText(0);
  return text ? generic::ParseJson(*text) : generic::Json();
}

// What happens to the stored snapshot depends on the record: read or set, it is replaced; unread
// and null, it is kept; read and then made null, it is erased. The creation date is bound for the
// insert only, so a later save can't change it.
void SavePlayer(RouteContext& context, const PlayerRecord& player) {
  // A snapshot set on a player loaded without it replaces the kept one.
  if (player.snapshotRead || !player.snapshot.IsNull()) {
    context.db
        .Prepare(
            "INSERT INTO game_players (account_uid, seed, name, created_at, snapshot) VALUES (?, ?, ?, ?, ?)"
            " ON CONFLICT (account_uid) DO UPDATE SET seed = excluded.seed, name = excluded.name,"
            " snapshot = excluded.snapshot")
        .Bind(1, player.accountUid)
        .Bind(2, player.seed)
        .Bind(3, player.name)
        .Bind(4, player.createdAt)
        .Bind(5,
              player.snapshot.IsNull() ? std::optional<std::string>() : generic::WriteJson(player.snapshot))
        .Run();
  } else {
    // A player loaded without its snapshot keeps the one stored, and a row whose seed and name stay is
    // not written again: a write of the row rewrites its snapshot with it.
    context.db
        .Prepare(
            "INSERT INTO game_players (account_uid, seed, name, created_at) VALUES (?, ?, ?, ?)"
            " ON CONFLICT (account_uid) DO UPDATE SET seed = excluded.seed, name = excluded.name"
            " WHERE game_players.seed IS NOT excluded.seed OR game_players.name IS NOT excluded.name")
        .Bind(1, player.accountUid)
        .Bind(2, player.seed)
        .Bind(3, player.name)
        .Bind(4, player.createdAt)
        .Run();
  }
  // Gold and level are written on each save, whatever changed. A record held across GrantItem or
  // SpendGold, which load and save their own copy, is therefore stale: with a purse of 100, a
  // grant of 50 followed by saving the older record puts 100 back. Load the player again after
  // such calls.
  context.db
      .Prepare(
          "INSERT INTO game_progress (account_uid, gold, max_reached_level) VALUES (?, ?, ?)"
          " ON CONFLICT (account_uid) DO UPDATE SET gold = excluded.gold,"
          " max_reached_level = excluded.max_reached_level")
      .Bind(1, player.accountUid)
      .Bind(2, generic::WriteJson(player.gold.ToDict()))
      .Bind(3, player.maxReachedLevel)
      .Run();
}

std::int64_t LootAmount(RouteContext& context, const std::string& accountUid, const std::string& kind,
                        const std::string& item) {
  auto found =
      context.db.Prepare("SELECT amount FROM game_loot WHERE account_uid = ? AND kind = ? AND item = ?");
  found.Bind(1, accountUid).Bind(2, kind).Bind(3, item);
  return found.Step() ? found.Int(0) : 0;
}

namespace {

// Stores the new total, not a difference, and checks nothing. GrantLoot and SpendLoot do the
// checks and work out the total from what LootAmount read just before.
void StoreLoot(RouteContext& context, const std::string& accountUid, const std::string& kind,
               const std::string& item, std::int64_t amount) {
  context.db
      .Prepare(
          "INSERT INTO game_loot (account_uid, kind, item, amount) VALUES (?, ?, ?, ?)"
          " ON CONFLICT (account_uid, kind, item) DO UPDATE SET amount = excluded.amount")
      .Bind(1, accountUid)
      .Bind(2, kind)
      .Bind(3, item)
      .Bind(4, amount)
      .Run();
}

}  // namespace

std::int64_t GrantLoot(RouteContext& context, const std::string& accountUid, const std::string& kind,
                       const std::string& item, std::int64_t amount) {
  // This check also keeps the subtraction below from overflowing, which a negative amount would
  // cause. With max - 5 held, a grant of 5 lands exactly on the maximum, and a grant of 10 stops
  // there as well.
  if (amount < 0) throw RouteError{400, "A grant can't be negative", "bad_request"};
  std::int64_t held = LootAmount(context, accountUid, kind, item);
  // Saturates rather than wrapping: a huge grant must not turn into a debt.
  std::int64_t total = held > std::numeric_limits<std::int64_t>::max() - amount
                           ? std::numeric_limits<std::int64_t>::max()
                           : held + amount;
  StoreLoot(context, accountUid, kind, item, total);
  return total;
}

std::int64_t SpendLoot(RouteContext& context, const std::string& accountUid, const std::string& kind,
                       const std::string& item, std::int64_t amount) {
  if (amount < 0) throw RouteError{400, "A price can't be negative", "bad_request"};
  std::int64_t held = LootAmount(context, accountUid, kind, item);
  // The check comes before the write, so a refused spend leaves the row as it was. Spending
  // exactly what is held is allowed and leaves a row with amount 0, which reads the same as no row
  // in LootAmount.
  if (held < amount) throw RouteError{409, "Not enough " + kind, "not_enough"};
  StoreLoot(context, accountUid, kind, item, held - amount);
  return held - amount;
}

// Looks in the loot table only. Gold that GrantItem paid is in the player's purse and does not
// show up here.
std::int64_t ItemAmount(RouteContext& context, const std::string& accountUid, std::int32_t lootId) {
  return LootAmount(context, accountUid, "item", std::to_string(lootId));
}

// The type decides where the grant lands, and each special case returns before the plain loot row
// at the end. An artifact or hero grant makes one owned thing whatever the amount. If the data has
// no usable entry for the id, or the amount is zero, it falls through to the loot row; a negative
// amount falls through too and is refused by GrantLoot.
void GrantItem(RouteContext& context, const std::string& accountUid, std::int32_t lootId,
               std::int64_t amount) {
  const GameData& data = GameData::Of(context);
  const config::LootType type = config::LootConfigExtensions::Type(data.Loot(), lootId);
  // Gold goes to the purse. Leveled gold is gold too, worth the reward at the run's highest level as
  // the game issues it: kept as an item it reached no purse, though the game showed it paid.
  if (type == config::LootType::Gold || type == config::LootType::LeveledGold) {
    // The gold path never reaches GrantLoot, so it needs its own refusal; without it a negative
    // grant would take gold from the purse.
    if (amount < 0) throw RouteError{400, "A grant can't be negative", "bad_request"};
    generic::Quad gold(amount);
    if (type == config::LootType::LeveledGold) {
      // Levels are stored in 64 bits but the reward formula takes 32, so the level is bounded
      // before the cast. A stored 3,000,000,000 becomes 2,147,483,647 instead of a wrapped value,
      // and anything below 1 counts as level 1.
      const std::int64_t level = std::clamp<std::int64_t>(LoadRunLevels(context, accountUid).currentMaxLevel,
                                                          1, std::numeric_limits<std::int32_t>::max());
      gold = model::gold_packs::RewardGold(amount, static_cast<std::int32_t>(level));
    }
    PlayerRecord player = LoadOrCreatePlayer(context, accountUid);
    player.gold = player.gold + gold;
    SavePlayer(context, player);
    // The achievement gets the converted gold, so leveled gold counts for the coins it paid and
    // not for its raw amount.
    achievements::CountGoldEarned(context, accountUid, gold);
    return;
  }
  // An artifact or a hero that arrives as loot is owned from then on, as the client makes it at once.
  if (type == config::LootType::Artifact && amount > 0) {
    if (auto entry = data.Artifacts().FindArtifactEntryByLootID(lootId); entry && entry->IsEnabled) {
      GrantArtifact(context, accountUid, entry->ID);
      return;
    }
  }
  if (type == config::LootType::Hero && amount > 0) {
    if (auto entry = data.Heroes().GetHeroEntryByLootID(lootId, type)) {
      // A hero already owned keeps its level, rarity and state, and the grant ends without adding
      // a loot row. The stats and the clan news follow only when the hero is new.
      if (!LoadHero(context, accountUid, entry->ID)) {
        model::HeroData hero;
        hero.ConfigId = entry->ID;
        hero.State = model::HeroState::Active;
        hero.Level = 1;
        hero.Rarity = entry->InitialRarity;
        SaveHero(context, accountUid, hero);
        CountHeroStats(context, accountUid);
        chat::PostClanNews(context, accountUid, "heroact", entry->ID);
      }
      return;
    }
  }
  GrantLoot(context, accountUid, "item", std::to_string(lootId), amount);
}

void SpendItem(RouteContext& context, const std::string& accountUid, std::int32_t lootId,
               std::int64_t amount) {
  if (config::LootConfigExtensions::Type(GameData::Of(context).Loot(), lootId) == config::LootType::Gold) {
    // SpendGold does not check the sign. A price of -5 would pass its comparison with any purse
    // that isn't in debt, and subtracting it would add 5 coins.
    if (amount < 0) throw RouteError{400, "A price can't be negative", "bad_request"};
    SpendGold(context, accountUid, generic::Quad(amount));
    return;
  }
  SpendLoot(context, accountUid, "item", std::to_string(lootId), amount);
}

std::int32_t UniqueLootId(const RouteContext& context, config::LootType type) {
  // A negative id is how the loot data answers for a type it does not have.
  std::int32_t id = GameData::Of(context).Loot()[type];
  if (id < 0)
    throw RouteError{500, "The game data has no " + std::string(generic::EnumName(type)), "internal"};
  return id;
}

// Data without an inactive soul type simply moves nothing, while a missing soul type refuses with
// 500, and only once there is something to move.
std::int64_t TransferInactiveSouls(RouteContext& context, const std::string& accountUid) {
  constexpr std::int64_t kMostSouls = 1'000'000'000'000'000'000;
  const std::int32_t inactive = GameData::Of(context).Loot()[config::LootType::InactiveSoul];
  const std::int64_t moved = inactive < 0 ? 0 : ItemAmount(context, accountUid, inactive);
  if (moved <= 0) return 0;
  SpendItem(context, accountUid, inactive, moved);
  const std::int32_t souls = UniqueLootId(context, config::LootType::Soul);
  // With 30 souls of room and 100 inactive ones, all 100 are spent, 30 are granted and 100 is
  // returned, so the result is not the number of souls gained. The lower bound of 0 covers an
  // account already above the cap.
  const std::int64_t room = std::max<std::int64_t>(0, kMostSouls - ItemAmount(context, accountUid, souls));
  if (std::min(moved, room) > 0) GrantItem(context, accountUid, souls, std::min(moved, room));
  return moved;
}

// Works on its own copy of the player and saves it at once. A price equal to the purse is accepted
// and leaves zero. Callers must rule out a negative amount themselves, as SpendItem does.
void SpendGold(RouteContext& context, const std::string& accountUid, generic::Quad amount) {
  PlayerRecord player = LoadOrCreatePlayer(context, accountUid);
  if (player.gold < amount) throw RouteError{409, "Not enough gold", "not_enough"};
  player.gold = player.gold - amount;
  SavePlayer(context, player);
}

std::int64_t PendingDrops(RouteContext& context, const std::string& account) {
  auto row = context.db.Prepare("SELECT drops FROM game_pending_loot WHERE account_uid = ?");
  row.Bind(1, account);
  return row.Step() ? row.Int(0) : 0;
}

// The count is bound twice because the inserted value is already raised to at least 0. Adding that
// one on conflict would turn every take into 0, so the update uses the raw number: 3 held and -2
// given leaves 1, and -5 leaves 0. Without a row, -5 stores 0.
void AddPendingDrops(RouteContext& context, const std::string& account, std::int64_t drops) {
  context.db
      .Prepare(
          "INSERT INTO game_pending_loot (account_uid, drops) VALUES (?, max(?, 0))"
          " ON CONFLICT (account_uid) DO UPDATE SET drops = max(game_pending_loot.drops + ?, 0)")
      .Bind(1, account)
      .Bind(2, drops)
      .Bind(3, drops)
      .Run();
}

PlayerActivity LoadActivity(RouteContext& context, const std::string& account) {
  PlayerActivity activity;
  auto row = context.db.Prepare(
      "SELECT last_seen, last_report, seconds_per_kill FROM game_activity WHERE account_uid = ?");
  row.Bind(1, account);
  if (!row.Step()) return activity;
  if (!row.IsNull(0)) activity.lastSeen = generic::DateTime(row.Int(0));
  if (!row.IsNull(1)) activity.lastReport = generic::DateTime(row.Int(1));
  // Text that does not parse as a number is read as 0, the same as a speed not timed yet.
  activity.secondsPerKill = generic::try_parse::ToDouble(row.Text(2)).value_or(0);
  return activity;
}

// The whole row is replaced, so a time left unset here erases the stored one. To change one field,
// load the activity, alter it and save it back. Times are kept as ticks, which LoadActivity turns
// back into dates.
void SaveActivity(RouteContext& context, const std::string& account, const PlayerActivity& activity) {
  auto statement = context.db.Prepare(
      "INSERT INTO game_activity (account_uid, last_seen, last_report, seconds_per_kill) VALUES (?, ?, ?, ?)"
      " ON CONFLICT (account_uid) DO UPDATE SET last_seen = excluded.last_seen,"
      " last_report = excluded.last_report, seconds_per_kill = excluded.seconds_per_kill");
  statement.Bind(1, account);
  if (activity.lastSeen) {
    statement.Bind(2, activity.lastSeen->Ticks());
  } else {
    statement.BindNull(2);
  }
  if (activity.lastReport) {
    statement.Bind(3, activity.lastReport->Ticks());
  } else {
    statement.BindNull(3);
  }
  statement.Bind(4, generic::FormatDouble(activity.secondsPerKill));
  statement.Run();
}

RunLevels LoadRunLevels(RouteContext& context, const std::string& account) {
  RunLevels levels;
  auto row = context.db.Prepare(
      "SELECT current_level, current_max_level, current_progress FROM game_run_levels WHERE account_uid = ?");
  row.Bind(1, account);
  // Players without a row get the defaults of a fresh run: level 1, highest level 1 and progress
  // -1.
  if (!row.Step()) return levels;
  levels.currentLevel = row.Int(0);
  levels.currentMaxLevel = row.Int(1);
  levels.currentProgress = row.Int(2);
  return levels;
}

// The three values are stored as given, with no check of their range or of one against another;
// GrantItem bounds the level itself when it uses it.
void SaveRunLevels(RouteContext& context, const std::string& account, const RunLevels& levels) {
  context.db
      .Prepare(
          "INSERT INTO game_run_levels (account_uid, current_level, current_max_level, current_progress)"
          " VALUES (?, ?, ?, ?) ON CONFLICT (account_uid) DO UPDATE SET current_level = "
          "excluded.current_level,"
          " current_max_level = excluded.current_max_level, current_progress = excluded.current_progress")
      .Bind(1, account)
      .Bind(2, levels.currentLevel)
      .Bind(3, levels.currentMaxLevel)
      .Bind(4, levels.currentProgress)
      .Run();
}

// Rows that were spent down to 0 are listed too, and the purse's gold is not, since it lives in
// the progress table. Items are ordered as text, so "12" comes before "7".
Json AllLoot(RouteContext& context, const std::string& accountUid) {
  Json all = Json::MakeObject();
  auto rows = context.db.Prepare(
      "SELECT kind, item, amount FROM game_loot WHERE account_uid = ? ORDER BY kind, item");
  rows.Bind(1, accountUid);
  while (rows.Step()) {
    std::string kind = rows.Text(0);
    // The inner object is made at the first row of its kind and filled by the following ones: rows
    // ("item", "12", 3) and ("item", "7", 1) give {"item": {"12": 3, "7": 1}}. Making it again for
    // each row would drop the items already set.
    if (!all.Contains(kind)) all.Set(kind, Json::MakeObject());
    all[kind].Set(rows.Text(1), rows.Int(2));
  }
  return all;
}

}  // namespace orvik::local_server::game
