/*
 * Keeps the royal hunt's lairs in two tables, one row a lair and an append-only timeline, and
 * checks who may hunt and march on them. Both ways of reading lairs first insert the rows that are
 * missing and then settle a siege that has ended, so the caller gets a lair whose siege id is
 * either empty or names a siege still alive. Nothing here runs on a timer: a finished siege leaves
 * its lair at the next look. Callers work on a copy, and a change lasts only once SaveLair has
 * written it; a capture saves by itself.
 */
#include "local_server/game/sieges/lair_store.h"

#include <fmt/core.h>

#include <algorithm>

#include "config/royal_hunt/royal_hunt_config.h"
#include "config/sieges/lair_siege_config.h"
#include "config/sieges/siege_entries.h"
#include "generic/time/clock.h"
#include "local_server/game/clans/science_store.h"
#include "local_server/game/game_data.h"
#include "local_server/game/mail/world_letters.h"
#include "local_server/game/realm/home_realm.h"
#include "local_server/game/realm/realm_players.h"
#include "local_server/game/request_reads.h"
#include "local_server/game/sieges/siege_store.h"
#include "local_server/server/database.h"
#include "local_server/world/bot_population.h"
#include "local_server/world/calendar.h"
#include "local_server/world/clan_members.h"
#include "local_server/world/world_random.h"

namespace orvik::local_server::game::sieges {

using generic::DateTime;

namespace {

// Part of the key that lair ids are drawn from. Changing it changes every lair's id, so the stored
// rows would no longer be found and new lairs would be made beside them.
constexpr std::uint64_t kLairDraw = 0x4c41'4952'0000'0000ull;

// A GUID of version 4 and the standard variant, in lower case, fixed by the world's seed and the lair.
std::string LairGuid(RouteContext& context, std::int32_t realm, std::int32_t configId) {
  world::WorldRandom draws(
      world::KeyOf(context.settings.worldSeed,
                   {kLairDraw, static_cast<std::uint64_t>(realm), static_cast<std::uint64_t>(configId)}));
  const std::uint64_t high = draws.Next();
  const std::uint64_t low = draws.Next();
  // The literal 4 is the version digit, and 0x8000 over 14 random bits sets the variant: top bits
  // of 0xFFFF become 0xBFFF and 0x0000 become 0x8000, so that group begins with 8, 9, a or b.
  return fmt::format("{:08x}-{:04x}-4{:03x}-{:04x}-{:012x}", high >> 32, (high >> 16) & 0xFFFF, high & 0xFFF,
                     0x8000 | ((low >> 48) & 0x3FFF), low & 0xFFFF'FFFF'FFFFull);
}

// The first boss of the lair's chain: its boss rows' lowest sort id.
std::int32_t FirstBoss(const GameData& data, const config::LairConfigEntry& lair) {
  std::int32_t first = 0, firstSort = 0;
  if (!lair.Bosses) return 0;
  for (std::int32_t id : *lair.Bosses) {
    auto boss = data.LairSieges().GetBossEntry(id);
    // While first is 0 any boss found is taken, whatever its sort id; after that only a strictly
    // lower one replaces it, so of two equal sort ids the earlier listed stays. Ids without a boss
    // row are skipped, and a lair with none gives 0.
    if (boss && (first == 0 || boss->SortId < firstSort)) {
      first = boss->ID;
      firstSort = boss->SortId;
    }
  }
  return first;
}

// Reads by position, so the indexes must follow the order of kColumns.
Lair Read(Statement& row) {
  Lair lair;
  lair.id = row.Text(0);
  lair.realmId = static_cast<std::int32_t>(row.Int(1));
  lair.configId = static_cast<std::int32_t>(row.Int(2));
  lair.owner = row.Text(3);
  lair.exp = static_cast<std::int32_t>(row.Int(4));
  // Zero ticks mean that the lair was never fed; SaveLair writes the same zero for an empty fedAt.
  if (row.Int(5) != 0) lair.fedAt = DateTime(row.Int(5));
  lair.portal = row.Int(6) != 0;
  lair.currentBoss = static_cast<std::int32_t>(row.Int(7));
  lair.siegeId = row.Text(8);
  return lair;
}

// Carries its own FROM clause, so a query adds just its WHERE or ORDER BY.
constexpr const char* kColumns =
    "id, realm_id, config_id, owner, exp, fed_at, portal, current_boss, siege_id FROM royal_hunt_lairs";

// A siege that ended since the last look: a beaten boss makes way for the next of the chain.
void Settle(RouteContext& context, Lair& lair) {
  if (lair.siegeId.empty()) return;
  std::optional<Siege> siege = LoadSiege(context, lair.siegeId);
  if (siege) {
    BringUpBots(context, *siege);
    // A siege still alive leaves the lair untouched and unsaved. Past this point it has ended, or
    // its row was not found; in the latter case the lair just drops the id and no letters go out.
    if (siege->Alive(context.clock.UtcNow())) return;
  }
  if (siege) mail::PostSiegeEndLetters(context, *siege);
  // Only a boss with no hit points left moves the chain on. One that outlived its siege stays the
  // current boss and can be summoned again.
  if (siege && siege->hp <= 0) {
    mail::PostLairRewardLetters(context, *siege, LairLevel(context, lair));
    // The next boss is looked up from the beaten one, so this must come before currentBoss is
    // overwritten. With no next boss it becomes 0.
    auto next = GameData::Of(context).LairSieges().GetBossNext(lair.configId, lair.currentBoss);
    lair.currentBoss = next ? next->ID : 0;
  }
  lair.siegeId.clear();
  SaveLair(context, lair);
}

// The id depends only on the seed, the realm and the config id, so each call finds the rows that
// earlier calls made and inserts just those for newly configured lairs.
void MakeLairs(RouteContext& context) {
  const GameData& data = GameData::Of(context);
  const std::int32_t realm = realm::HomeRealm(context);
  const std::vector<world::NpcClan> clans = world::BotPopulation::Of(context).Clans();
  for (const auto& entry : data.RoyalHunt().Lairs()) {
    Lair lair;
    lair.id = LairGuid(context, realm, entry->ID);
    // A lair made before is only read: a write here, even one that changes nothing, would send every
    // read of the realm's map to the one writer that every player's saves wait for.
    static const StatementText kHeld("SELECT 1 FROM royal_hunt_lairs WHERE id = ?");
    auto held = context.db.Prepare(kHeld);
    held.Bind(1, lair.id);
    if (held.Step()) continue;
    lair.realmId = realm;
    lair.configId = entry->ID;
    // The wild lairs are held by the world's clans, one after another.
    if (!clans.empty()) lair.owner = clans[static_cast<std::size_t>(entry->ID) % clans.size()].id;
    lair.currentBoss = FirstBoss(data, *entry);
    // OR IGNORE keeps a row that appeared since the check above instead of failing on its primary
    // key.
    context.db
        .Prepare(
            "INSERT OR IGNORE INTO royal_hunt_lairs (id, realm_id, config_id, owner, exp, fed_at, portal,"
            " current_boss, siege_id) VALUES (?, ?, ?, ?, 0, 0, 0, ?, '')")
        .Bind(1, lair.id)
        .Bind(2, lair.realmId)
        .Bind(3, lair.configId)
        .Bind(4, lair.owner)
        .Bind(5, lair.currentBoss)
        .Run();
  }
}

const char* EventName(LairEvent event) {
  switch (event) {
    case LairEvent::Fed:
      return "exp_up";
    case LairEvent::Levelled:
      return "level_up";
    case LairEvent::Captured:
      return "level_down";
    case LairEvent::Recaptured:
      return "recapture";
    case LairEvent::Ruined:
      return "level_destroy";
    case LairEvent::PortalBuilt:
      return "portal_build";
  }
  // Reached by a value outside the enum, which LairLogs can yield because it casts the stored
  // number unchecked.
  return "";
}

}  // namespace

void AddLairSchemas(GameRoutes& routes) {
  // Times are stored as ticks and events as the enumerators' numbers, so reordering LairEvent
  // would change what the stored timeline says. The timeline is read back by seq, which keeps
  // apart entries written at the same tick.
  routes
      .AddSchema(
          "CREATE TABLE IF NOT EXISTS royal_hunt_lairs (id TEXT PRIMARY KEY, realm_id INTEGER NOT NULL,"
          " config_id INTEGER NOT NULL, owner TEXT NOT NULL, exp INTEGER NOT NULL, fed_at INTEGER NOT NULL,"
          " portal INTEGER NOT NULL, current_boss INTEGER NOT NULL, siege_id TEXT NOT NULL)")
      .AddSchema(
          "CREATE TABLE IF NOT EXISTS royal_hunt_lair_logs (seq INTEGER PRIMARY KEY AUTOINCREMENT, lair_id"
          " TEXT NOT NULL, event INTEGER NOT NULL, clan TEXT NOT NULL, user TEXT NOT NULL, exp INTEGER NOT"
          " NULL, level INTEGER NOT NULL, at INTEGER NOT NULL)");
}

std::vector<Lair> Lairs(RouteContext& context) {
  MakeLairs(context);
  std::vector<Lair> lairs;
  Statement rows = context.db.Prepare(std::string("SELECT ") + kColumns + " ORDER BY config_id");
  while (rows.Step()) lairs.push_back(Read(rows));
  // Settling may write to the table being read, so it waits until all the rows are collected. It
  // works on the elements in place, and the returned list shows its changes.
  for (Lair& lair : lairs) Settle(context, lair);
  return lairs;
}

std::optional<Lair> FindLair(RouteContext& context, const std::string& id) {
  MakeLairs(context);
  Statement row = context.db.Prepare(std::string("SELECT ") + kColumns + " WHERE id = ?");
  row.Bind(1, id);
  if (!row.Step()) return std::nullopt;
  Lair lair = Read(row);
  Settle(context, lair);
  return lair;
}

// Writes all the changeable columns at once, so a stale copy would undo what was saved since it
// was read. The realm and config id stay as they were inserted, and an unknown id updates nothing.
void SaveLair(RouteContext& context, const Lair& lair) {
  context.db
      .Prepare(
          "UPDATE royal_hunt_lairs SET owner = ?, exp = ?, fed_at = ?, portal = ?, current_boss = ?,"
          " siege_id = ? WHERE id = ?")
      .Bind(1, lair.owner)
      .Bind(2, lair.exp)
      .Bind(3, lair.fedAt ? lair.fedAt->Ticks() : 0)
      .Bind(4, lair.portal ? 1 : 0)
      .Bind(5, lair.currentBoss)
      .Bind(6, lair.siegeId)
      .Bind(7, lair.id)
      .Run();
}

void CaptureLair(RouteContext& context, Lair& lair, const std::string& clan) {
  // Looked up before this capture is logged, or each capture would count as a return. If clan A
  // takes the lair, then B, then A again, the first two are logged as Captured and the third as
  // Recaptured. A world clan that held the lair from the start has no such entry.
  const bool back = std::ranges::any_of(LairLogs(context, lair.id), [&clan](const LairLogEntry& entry) {
    return entry.event == LairEvent::Captured && entry.clan == clan;
  });
  // A siege of the last holders that ended unseen is settled as theirs; one still running ends with
  // the lair's change of hands, its boss escaping, and its hunters are told.
  Settle(context, lair);
  // Settle has cleared the id of an ended siege, so one left here is still running.
  if (!lair.siegeId.empty())
    if (std::optional<Siege> siege = LoadSiege(context, lair.siegeId)) {
      // The end is moved to now and saved before the letters are posted.
      siege->expiresAt = context.clock.UtcNow();
      SaveSiege(context, *siege);
      mail::PostSiegeEndLetters(context, *siege);
    }
  lair.owner = clan;
  // The boss the last holders would have summoned next, and its siege, were theirs: the new holders
  // begin the lair's chain from its first boss.
  if (auto entry = GameData::Of(context).RoyalHunt().GetLair(lair.configId))
    lair.currentBoss = FirstBoss(GameData::Of(context), *entry);
  lair.siegeId.clear();
  SaveLair(context, lair);
  AddLairLog(context, lair.id,
             {.event = back ? LairEvent::Recaptured : LairEvent::Captured,
              .clan = clan,
              .level = LairLevel(context, lair),
              .at = context.clock.UtcNow()});
}

void RequireHunter(RouteContext& context, const world::ClanMembership& member) {
  // The realm's table gives the hunt's first day at the realm's own hour.
  const RealmRow& realm = realm::ServedRealms(context).home;
  const DateTime since = realm.royalHuntSince;
  const std::int64_t shift = static_cast<std::int64_t>(realm.offset) * generic::TimeSpan::TicksPerHour;
  // The shift turns the realm's local start into UTC by adding its offset: a start of 00:00 with
  // an offset of 3 opens the hunt after 03:00 UTC, that very tick still being refused. A start at
  // MaxValue never opens it.
  if (since == DateTime::MaxValue() || since.Ticks() + shift >= context.clock.UtcNow().Ticks())
    Forbidden("The royal hunt has not come to the realm");
  const generic::Json modifiers = clans::ScienceModifiersJson(context, member.clanId);
  const generic::Json* unlocked = modifiers.Find("unlock_royal_hunt");
  // The flag points into modifiers, which must outlive it. A missing key, a value that is no
  // integer and any number but 1 all refuse.
  const std::int64_t* flag = unlocked ? unlocked->IfInt() : nullptr;
  if (!flag || *flag != 1) Forbidden("The clan's science has not unlocked the royal hunt");
  if (member.newbie) Forbidden("A newcomer does not hunt yet");
  using model::ClanRank;
  if (member.rank != ClanRank::Leader && member.rank != ClanRank::Admin && member.rank != ClanRank::Warrior &&
      member.rank != ClanRank::Elder)
    Forbidden("Only the clan's warriors, elders, admins and leader hunt");
}

DateTime LairWarBegins(RouteContext& context) { return world::Calendar::WeeklyReset(context) - kLairWar; }

// The holders pass at any hour, whatever their arrival. For others both ends are checked: the war
// must have begun now, and the arrival must fall before the week turns. With ten minutes of war
// left, a march of fifteen is refused.
void RequireLairOpen(RouteContext& context, const Lair& lair, const std::string& clan, DateTime arrival) {
  if (lair.owner == clan) return;
  if (context.clock.UtcNow() < LairWarBegins(context))
    Forbidden("The lair is its holders' until the hunt's war");
  // A march that ends after the week's turn would open a siege under the next week's shield.
  if (arrival >= world::Calendar::WeeklyReset(context))
    Forbidden("The hunt's war is over before the party arrives");
}

generic::TimeSpan LairMarch(RouteContext& context, const Lair& lair, const std::string& player) {
  if (realm::RealmOf(context, player) == lair.realmId) return generic::TimeSpan();
  return generic::TimeSpan::FromSeconds(GameData::Of(context).RoyalHunt().LairSendTimeout());
}

void AddLairLog(RouteContext& context, const std::string& lairId, const LairLogEntry& entry) {
  context.db
      .Prepare(
          "INSERT INTO royal_hunt_lair_logs (lair_id, event, clan, user, exp, level, at) VALUES (?, ?, ?, ?, "
          "?, ?,"
          " ?)")
      .Bind(1, lairId)
      .Bind(2, static_cast<std::int64_t>(entry.event))
      .Bind(3, entry.clan)
      .Bind(4, entry.user)
      .Bind(5, entry.exp)
      .Bind(6, entry.level)
      .Bind(7, entry.at.Ticks())
      .Run();
}

// Gives the whole timeline with no limit, and an empty list for a lair without entries.
std::vector<LairLogEntry> LairLogs(RouteContext& context, const std::string& lairId) {
  std::vector<LairLogEntry> entries;
  Statement rows = context.db.Prepare(
      "SELECT event, clan, user, exp, level, at FROM royal_hunt_lair_logs WHERE lair_id = ? ORDER BY seq");
  rows.Bind(1, lairId);
  while (rows.Step())
    entries.push_back({.event = static_cast<LairEvent>(rows.Int(0)),
                       .clan = rows.Text(1),
                       .user = rows.Text(2),
                       .exp = static_cast<std::int32_t>(rows.Int(3)),
                       .level = static_cast<std::int32_t>(rows.Int(4)),
                       .at = DateTime(rows.Int(5))});
  return entries;
}

// The level is not stored with the lair but worked out from its experience each time, while a log
// entry keeps the level it was written with.
std::int32_t LairLevel(RouteContext& context, const Lair& lair) {
  return GameData::Of(context).RoyalHunt().Exp2Level(lair.exp);
}

const char* LairEventName(LairEvent event) { return EventName(event); }

}  // namespace orvik::local_server::game::sieges
