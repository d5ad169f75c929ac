// The world's other players: bots that stand in the card battler's leagues and NPC clans with their
// members, each drawn from the world's seed and the game's data whenever it is asked for. Nothing of
// them is stored, so a bot is the same on every request and after a restart.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "generic/json/json.h"
#include "generic/time/date_time.h"
#include "local_server/world/standings.h"
#include "model/battler/decks.h"
#include "model/players/player_records.h"

namespace orvik::config {
struct BattlerLeagueEntry;
}  // namespace orvik::config

namespace orvik::local_server {
class Database;
struct RouteContext;
}  // namespace orvik::local_server

namespace orvik::local_server::game {
class GameData;
}

namespace orvik::local_server::world {

// A clicker hero among a bot's best, as profiles list them.
struct BotHero {
  std::int32_t configId = 0;
  std::int32_t level = 0;
  std::int32_t rarity = 0;
};

// One bot player.
struct Bot {
  std::string id;  // a world id (world_ids.h)
  std::string name;
  std::string country;     // a flag of the flags table, "FIN"
  std::string avatar;      // a player icon id of the icons table
  std::int32_t level = 1;  // the highest clicker level it has reached
  std::int32_t ascensions = 0;
  std::vector<BotHero> heroes;
  std::int32_t leagueId = 0;  // 0: in no league
  std::string clanId;         // empty: in no clan
  model::ClanRank rank = model::ClanRank::Unknown;
  generic::DateTime memberSince;
  // The card battler's deck: PartiesCount parties of PartyHeroesCount cards, distinct in each party.
  model::BattlerDeckParties deck;
  std::int64_t defensePower = 0;  // the summed scaled power of its cards
};

// One NPC clan (privacy Npc) of 2 to 40 bot members.
struct NpcClan {
  std::string id;
  std::int32_t number = 0;  // its place among the world's clans, from 0
  std::string name;
  std::string prefix;
  std::string emblem;  // the emblem's text form, "3_2_5_7"
  std::string description;
  std::string country;
  std::int32_t minLevel = 0;
  std::int32_t membersCount = 0;
  std::int32_t maxMembers = 40;
  generic::DateTime createdAt;
  std::int64_t influencePoints = 0;
  std::int64_t sciencePoints = 0;
};

class BotPopulation {
 public:
  // A league's seats when its table names none, and the bots of each league drawn first.
  static constexpr std::int32_t kLeagueBots = 30;
  static constexpr std::int32_t kNpcClans = 8;
  static constexpr std::int32_t kMinClanMembers = 2;
  static constexpr std::int32_t kMaxClanMembers = 40;

  // The world of the seed and data apart from any store: its bots read as of the realm table's first
  // realm. A server's is `Of`.
  BotPopulation(std::uint64_t seed, const game::GameData& data);
  // The world of the server's seed and data, as the caller's realm sees it: the bots and NPC clans are
  // every realm's, so each realm's players read them as their own realm's.
  static BotPopulation Of(const RouteContext& context);

  // The bots of a league of the battler table, strongest first; none for a league it lacks.
  std::vector<Bot> LeagueBots(std::int32_t leagueId) const;
  // How many players a league holds in a week, its table's "players" (within a world id's 255 bots):
  // its bots, of which each stored player of the week takes one's seat.
  static std::int32_t LeagueSeats(const config::BattlerLeagueEntry& league);
  std::int32_t LeagueSeats(std::int32_t leagueId) const;
  // The NPC clans, in their order.
  std::vector<NpcClan> Clans() const;
  std::optional<NpcClan> Clan(std::string_view clanId) const;
  // A clan's members, its leader first; none for an id that is no NPC clan of this world.
  std::vector<Bot> ClanBots(std::string_view clanId) const;
  // The ids of those members, in the same order, without drawing the bots themselves.
  std::vector<std::string> ClanBotIds(std::string_view clanId) const;
  // Every NPC clan's member ids, clan by clan in their order and each clan's as `ClanBotIds` gives
  // them: they come of the seed and data alone, so they are made once a seed and kept with the data.
  std::shared_ptr<const std::vector<std::string>> AllClanBotIds() const;
  // Any bot by its id; none for a player's id or one of another world.
  std::optional<Bot> Find(std::string_view botId) const;
  // Whether an id is a bot's or an NPC clan's of this world.
  bool IsWorldId(std::string_view id) const;

  // A bot's league points in a week: drawn for that week, the stronger bots of a league ahead.
  std::int32_t LeaguePoints(const Bot& bot, std::int32_t period) const;
  // The league's bots with their points of the week, as rivals of the league board's players.
  Rivals LeagueRivals(std::int32_t period) const;

  // A bot's points in a week's rating: drawn for that week and rating, the higher levels ahead; none
  // for a bot in no clan.
  std::int64_t RatingPoints(const Bot& bot, std::int32_t period, std::int32_t ratingId) const;
  // The NPC clans' members with their points of the week, as rivals of a weekly rating's players; the
  // group is the rating's id.
  Rivals RatingRivals(std::int32_t period) const;
  // The bot as a profile, in the keys players' profiles are read with; `period` chooses its points.
  generic::Json ProfileJson(const Bot& bot, std::int32_t period) const;
  // The clan's identity ("id", "name", "prefix", "emblem", "privacy") and, with `details`, the rest
  // of its record ("description", "country", "min_level", "max_users", "nb_users", "created_at").
  generic::Json ClanJson(const NpcClan& clan, bool details) const;
  // A card of a deck as decks and parties write it.
  static generic::Json CardJson(const model::BattlerCardData& card);
  static generic::Json DeckJson(const model::BattlerDeckParties& deck);

 private:
  Bot MakeBot(std::uint64_t key, std::string id, std::int32_t strength) const;
  std::optional<Bot> LeagueBot(std::int32_t leagueId, std::int32_t index) const;
  bool IsLeague(std::int32_t leagueId) const;
  NpcClan MakeClan(std::int32_t number) const;
  Bot MakeClanBot(const NpcClan& clan, std::int32_t index) const;
  // The name a bot goes by in this world: the one drawn for it, unless a player of the server or a bot
  // before it in the world's order holds that one.
  const std::string& OwnName(const std::string& botId, const std::string& drawn) const;
  // Each bot's name by its id: the world's settled names, with those a player goes by moved.
  std::shared_ptr<const std::map<std::string, std::string>> WorldNames() const;

  std::uint64_t _seed;
  const game::GameData& _data;
  // The realm its bots and clans are written as of: the one that reads them.
  std::int32_t _realm;
  // The server's store, whose players' names no bot takes; none for the world apart from a store.
  Database* _db = nullptr;
  // Each bot's name by its id, made on the first bot drawn and shared by copies.
  mutable std::shared_ptr<const std::map<std::string, std::string>> _names;
};

}  // namespace orvik::local_server::world
