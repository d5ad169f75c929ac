#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "config/enumerations/enumerations.h"
#include "generic/json/json.h"
#include "generic/numbers/quad.h"
#include "generic/time/date_time.h"
#include "local_server/server/route_table.h"

namespace orvik::local_server::game {

// The server-side state of one player: kept per account, read and written only inside a request.
struct PlayerRecord {
  std::string accountUid;
  std::int64_t seed = 1;
  std::string name;
  std::string createdAt;   // the game's date text
  generic::Json snapshot;  // the client's last saved snapshot, echoed back as it came
  generic::Quad gold = generic::Quad::Zero;
  std::int64_t maxReachedLevel = 1;
  // Whether `snapshot` holds the kept one. A loaded player leaves it unread, since the snapshot is the
  // largest part of a player (two megabytes at most) and few routes read it: `ReadSnapshot` reads it,
  // and a player saved without it keeps the snapshot it has.
  bool snapshotRead = true;
};

// The tables of the player store, run at every start.
void AddPlayerSchemas(RouteTable& routes);

// The account's player, made on its first session.
PlayerRecord LoadOrCreatePlayer(RouteContext& context, const std::string& accountUid);
void SavePlayer(RouteContext& context, const PlayerRecord& player);
// The player's kept snapshot, read into the record the first time.
generic::Json& ReadSnapshot(RouteContext& context, PlayerRecord& player);
// The same for a record that stays as it is.
generic::Json KeptSnapshot(RouteContext& context, const PlayerRecord& player);

// The one way to grant and spend loot: an amount of `item` of a `kind` (gold, gems, an item id)
// held by the account. Spending more than is held refuses the request with 409 and changes nothing.
std::int64_t LootAmount(RouteContext& context, const std::string& accountUid, const std::string& kind,
                        const std::string& item);
std::int64_t GrantLoot(RouteContext& context, const std::string& accountUid, const std::string& kind,
                       const std::string& item, std::int64_t amount);
std::int64_t SpendLoot(RouteContext& context, const std::string& accountUid, const std::string& kind,
                       const std::string& item, std::int64_t amount);
// Loot by its loot id, as the game names it: gold is kept in the player's purse (whole coins), every
// other item in the loot table under the kind "item". Spending more than is held refuses with 409.
std::int64_t ItemAmount(RouteContext& context, const std::string& accountUid, std::int32_t lootId);
void GrantItem(RouteContext& context, const std::string& accountUid, std::int32_t lootId,
               std::int64_t amount);
void SpendItem(RouteContext& context, const std::string& accountUid, std::int32_t lootId,
               std::int64_t amount);
// The loot id the data keeps for a unique type (souls, gild points, bottles); refuses with 500 when
// the data has none, since nothing the client sends could mend that.
std::int32_t UniqueLootId(const RouteContext& context, config::LootType type);
// A ritual's move of the player's inactive souls into his souls, as the game makes it on its side:
// every inactive soul goes, the souls stop at 10^18. Gives the inactive souls moved.
std::int64_t TransferInactiveSouls(RouteContext& context, const std::string& accountUid);
// Gold from the purse; refuses with 409 when the purse holds less.
void SpendGold(RouteContext& context, const std::string& accountUid, generic::Quad amount);

// Drops that kills left for the player to collect.
std::int64_t PendingDrops(RouteContext& context, const std::string& account);
// Adds (or, negative, takes) drops; the count never goes below zero.
void AddPendingDrops(RouteContext& context, const std::string& account, std::int64_t drops);

// When the player was last heard from, and how fast its kills came in the last progress reports.
struct PlayerActivity {
  std::optional<generic::DateTime> lastSeen;
  std::optional<generic::DateTime> lastReport;
  double secondsPerKill = 0;  // 0 until two reports have been timed
};
PlayerActivity LoadActivity(RouteContext& context, const std::string& account);
void SaveActivity(RouteContext& context, const std::string& account, const PlayerActivity& activity);

// Where the player's current run stands, as the last accepted progress reports left it: the level
// being played, the highest level unlocked in this run and the kills stored for that level, minus
// one (-1: none). A new run starts at level 1 with no kills.
struct RunLevels {
  std::int64_t currentLevel = 1;
  std::int64_t currentMaxLevel = 1;
  std::int64_t currentProgress = -1;
};
RunLevels LoadRunLevels(RouteContext& context, const std::string& account);
void SaveRunLevels(RouteContext& context, const std::string& account, const RunLevels& levels);

// The player's flag ("FIN"): the one it chose, else the one of its device's locale; "WOR" when neither
// is known.
std::string LoadCountry(RouteContext& context, const std::string& account);
// Keeps a flag for the player; `chosen` marks one the player picked, which a locale never replaces.
void SaveCountry(RouteContext& context, const std::string& account, const std::string& flag, bool chosen);
// The player's picture as the game names it (a portrait's name, or an account picture's tag); empty
// until the player has one.
std::string LoadAvatar(RouteContext& context, const std::string& account);
void SaveAvatar(RouteContext& context, const std::string& account, const std::string& avatar);

// The name the game shows for a player whose login's deletion has come, a key of its texts.
inline constexpr std::string_view kDeletedPlayerName = "PLAYER_DELETED";
// Sets "name" and "role" of a player's record as others see him: his name as a player, or, once his
// login's deletion has come, the deleted player's key with the type that has the game show its text.
void SetShownName(generic::Json& record, RouteContext& context, const std::string& player,
                  const std::string& name);
// Has a record kept of a player at another time (a letter's sender, by "id") show him as SetShownName
// does once his login's deletion has come; any other record, a bot's or the game's own, stays as kept.
void ShowIfDeleted(generic::Json& record, RouteContext& context);
// The same for a record kept of `player` that does not carry his id itself.
void ShowIfDeleted(generic::Json& record, RouteContext& context, const std::string& player);

// Every kind and item the account holds, as {"kind": {"item": amount}}.
generic::Json AllLoot(RouteContext& context, const std::string& accountUid);

}  // namespace orvik::local_server::game
