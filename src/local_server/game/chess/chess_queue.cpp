#include "local_server/game/chess/chess_queue.h"

#include <algorithm>
#include <array>
#include <map>
#include <mutex>
#include <set>
#include <utility>

#include "config/chess/chess_config.h"
#include "config/heroes/heroes_config.h"
#include "generic/csv/csv.h"
#include "local_server/battle/battle_random.h"
#include "local_server/game/chess/chess_results.h"
#include "local_server/game/game_data.h"
#include "local_server/game/player_store.h"
#include "local_server/game/progress/play_clock.h"
#include "local_server/match/match_server.h"
#include "local_server/server/database.h"
#include "local_server/server/route_table.h"
#include "local_server/world/bot_population.h"

namespace orvik::local_server::game::chess {

namespace {

using generic::Json;
using match::MatchContent;
using match::MatchHub;
using model::chess::Guid;

// The match money of each round and the damage a lost or drawn round deals on top of the standing
// enemy cards: the match server's own world, as the bots are.
std::string MoneyTableText() {
  std::string rows = "round;gold;win;add_damage;draw_damage\n";
  for (int round = 1; round <= 40; ++round) {
    int gold = round < 5 ? round + 1 : 5;
    int damage = round <= 3 ? 1 : 2 + round / 2;
    rows += std::to_string(round) + ";" + std::to_string(gold) + ";1;" + std::to_string(damage) + ";" +
            std::to_string(damage / 2) + "\n";
  }
  return rows;
}

// What every room of one game data deals and fights with, made once.
struct SharedContent {
  model::chess::RoundMoneyAndDmgConfigTbl table;
  std::unique_ptr<model::chess::SimpleMoneyGiver> giver;
  std::shared_ptr<MatchContent> content;
};

std::shared_ptr<const MatchContent> ContentOf(const GameData& data) {
  static std::mutex lock;
  static std::map<const GameData*, std::unique_ptr<SharedContent>> made;
  std::lock_guard guard(lock);
  auto& shared = made[&data];
  if (!shared) {
    shared = std::make_unique<SharedContent>();
    shared->table.LoadData(generic::CsvUtils::LoadTable(MoneyTableText(), false));
    shared->table.Process();
    shared->giver = std::make_unique<model::chess::SimpleMoneyGiver>(shared->table);
    shared->content = std::make_shared<MatchContent>();
    MatchContent& content = *shared->content;
    content.money = shared->giver.get();
    content.damage = &shared->table;
    content.catalogue = &data.Battles();
    if (const config::IChessConfig* chess = data.Chess()) {
      for (const auto& hero : chess->GetHeroes()) {
        if (hero->Tier < 1 || hero->Tier > 8) continue;
        content.heroes.push_back({hero->BattlerId, static_cast<model::chess::Tier>(hero->Tier)});
      }
      for (std::int32_t round = 1; round <= 3; ++round) {
        for (const auto& creature : chess->GetCreatures(round))
          content.creatures[round].push_back(creature->Id);
      }
      // Bonus items travel as bytes.
      for (const auto& item : chess->GetItems())
        if (item->ID > 0 && item->ID <= 255)
          content.items.push_back({static_cast<std::uint8_t>(item->ID), std::max(1, item->Tier),
                                   item->Alliance ? item->Value : 0, item->NeededMinAliveClients});
    }
    for (std::int32_t rarity : data.Heroes().RarityIDs())
      content.maxRarity = std::max<std::int16_t>(content.maxRarity, static_cast<std::int16_t>(rarity));
  }
  return shared->content;
}

}  // namespace

MatchHub& HubOf(const RouteContext& context) {
  if (context.match == nullptr) throw RouteError{503, "No match server runs", "no_match_server"};
  return context.match->Hub();
}

Guid ClientIdOf(const std::string& account) {
  if (auto parsed = Guid::TryParse(account)) return *parsed;
  std::uint64_t seed = battle::SeedFromBattleId(account);
  battle::BattleRandom random(seed);
  std::array<std::uint8_t, 16> bytes{};
  for (std::size_t i = 0; i < 16; i += 8) {
    std::uint64_t word = random.Next();
    for (std::size_t j = 0; j < 8; ++j) bytes[i + j] = static_cast<std::uint8_t>(word >> (8 * j));
  }
  return Guid(bytes);
}

namespace {

// The world's bots for a room's free seats, one draw a seat. Each is drawn among the bots whose face
// nobody seated wears yet, while there are such, so that the room's eight show eight faces where the
// avatars allow it: seven bots drawn from the whole world wore a face twice nearly every time.
std::vector<Guid> DrawRoomBots(RouteContext& context, const std::vector<std::string>& accounts,
                               battle::BattleRandom& random) {
  world::BotPopulation population = world::BotPopulation::Of(context);
  std::vector<std::pair<Guid, std::string>> pool;
  for (const auto& clan : population.Clans()) {
    for (const auto& bot : population.ClanBots(clan.id)) {
      if (auto id = Guid::TryParse(bot.id)) pool.emplace_back(*id, bot.avatar);
    }
  }
  std::set<std::string> worn;
  for (const std::string& account : accounts)
    if (std::string avatar = LoadAvatar(context, account); !avatar.empty()) worn.insert(std::move(avatar));
  std::vector<Guid> bots;
  while (bots.size() + accounts.size() < MatchHub::kRoomSize && !pool.empty()) {
    std::vector<std::size_t> fresh;
    for (std::size_t at = 0; at < pool.size(); ++at)
      if (!worn.contains(pool[at].second)) fresh.push_back(at);
    if (fresh.empty())
      for (std::size_t at = 0; at < pool.size(); ++at) fresh.push_back(at);
    const std::size_t at =
        fresh[static_cast<std::size_t>(random.Below(static_cast<std::int32_t>(fresh.size())))];
    worn.insert(pool[at].second);
    bots.push_back(pool[at].first);
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
  }
  return bots;
}

// What the account cost, in minutes, as the store knows it and no request can add to faster than the
// clock runs: the play its clicker's reports were credited and the time of the matches it finished,
// at most the time since the account began. An account made a minute ago with nothing credited cost
// nothing; the rooms of a full share are weighed by it.
std::int64_t AccountCost(RouteContext& context, const std::string& account) {
  const PlayerRecord player = LoadOrCreatePlayer(context, account);
  const auto created = generic::DateTime::TryParse(player.createdAt);
  if (!created) return 0;
  const double age = (context.clock.UtcNow() - *created).TotalSeconds();
  if (!(age > 0)) return 0;
  double spent = CreditedPlaySeconds(context, player);
  Statement matches = context.db.Prepare(
      "SELECT COALESCE(SUM(m.finished_at - m.created_at), 0) FROM chess_room_users u JOIN chess_matches m"
      " ON m.room_id = u.room_id WHERE u.account = ? AND u.position >= 0 AND m.finished_at IS NOT NULL"
      " AND m.finished_at > m.created_at");
  matches.Bind(1, account);
  if (matches.Step()) spent += generic::TimeSpan(matches.Int(0)).TotalSeconds();
  return static_cast<std::int64_t>(std::min(spent, age) / 60);
}

}  // namespace

std::vector<MatchHub::QueueToken> OpenMatch(RouteContext& context, const std::vector<std::string>& accounts,
                                            const std::vector<std::string>& tokenIds, std::uint64_t seed,
                                            bool resumeOnly) {
  // A room opened goes with the match's rows: only a request that can write them opens it.
  context.db.WillWrite();
  MatchHub& hub = HubOf(context);
  std::vector<Guid> players;
  std::vector<std::int64_t> costs;
  for (const std::string& account : accounts) {
    players.push_back(ClientIdOf(account));
    if (!resumeOnly) costs.push_back(AccountCost(context, account));
  }
  // The bots are drawn first and the room's own seed after them, in one fixed order.
  battle::BattleRandom random(seed);
  std::vector<Guid> bots = DrawRoomBots(context, accounts, random);
  std::vector<match::MatchTicket> tickets;
  try {
    tickets = hub.OpenRoom(players, bots, random.Next(), ContentOf(GameData::Of(context)), resumeOnly,
                           context.clientAddress, costs);
  } catch (const match::RoomsFull&) {
    throw RouteError{503, "The match server is full", "match_server_full"};
  } catch (const match::AddressRoomsFull&) {
    // The same answer as a full server: the game waits and asks again.
    throw RouteError{503, "The match server holds all the rooms this address may open", "match_server_full"};
  } catch (const match::JournalRefused&) {
    // Nobody was told of the room: the request fails whole, and may be sent again.
    throw RouteError{503, "The match server cannot keep the match now", "match_journal_refused"};
  }
  std::vector<MatchHub::QueueToken> tokens;
  for (std::size_t i = 0; i < accounts.size() && i < tickets.size(); ++i) {
    MatchHub::QueueToken token{tokenIds.at(i), accounts[i], tickets[i]};
    hub.KeepToken(token);
    tokens.push_back(std::move(token));
  }
  return tokens;
}

Json PlayerJson(const std::string& id, const std::string& name, const std::string& country,
                const std::string& avatar, bool spectator) {
  Json info = Json::MakeObject();
  info.Set("name", name);
  info.Set("country", country);
  info.Set("avatar_url", avatar);
  Json player = Json::MakeObject();
  player.Set("id", id);
  player.Set("user_info_ex", std::move(info));
  if (spectator) player.Set("spectator", true);
  return player;
}

Json AccountPlayerJson(RouteContext& context, const std::string& account, bool spectator) {
  return PlayerJson(ClientIdOf(account).ToString(), LoadOrCreatePlayer(context, account).name, "WOR",
                    LoadAvatar(context, account), spectator);
}

Json RoomPlayers(RouteContext& context, const Guid& roomId, const std::vector<std::string>& accounts) {
  Json players = Json::MakeArray();
  auto room = HubOf(context).Snapshot(roomId);
  if (!room) return players;
  // Every player seated in a recorded room is known by his account, so that each player of a private
  // room finds the others' names and portraits as his own.
  std::map<Guid, std::string> known;
  for (const std::string& account : accounts) known.emplace(ClientIdOf(account), account);
  for (const std::string& account : RecordedAccounts(context, roomId.ToString()))
    known.emplace(ClientIdOf(account), account);
  world::BotPopulation population = world::BotPopulation::Of(context);
  for (const auto& client : room->Clients) {
    if (auto account = known.find(client.Id); account != known.end()) {
      players.Push(AccountPlayerJson(context, account->second));
      continue;
    }
    auto bot = population.Find(client.Id.ToString());
    players.Push(bot ? PlayerJson(client.Id.ToString(), bot->name, bot->country, bot->avatar)
                     : PlayerJson(client.Id.ToString(), "", "WOR", ""));
  }
  return players;
}

Json RunningTokenReply(RouteContext& context, const MatchHub::QueueToken& token, const std::string& roomKey) {
  Json roomUser = Json::MakeObject();
  // The connect id is the seat's secret for this room alone; it goes to its own player only.
  roomUser.Set("id", token.ticket.connectSecret.ToString());
  // What a rated match moves the player's rating by at each place.
  roomUser.Set("rating_changes", RatingChangesJson(context, token.ticket.roomId.ToString()));
  Json body = Json::MakeObject();
  body.Set("id", token.id);
  body.Set("queue", RoomPlayers(context, token.ticket.roomId, {token.account}));
  body.Set("room_id", token.ticket.roomId.ToString());
  if (!roomKey.empty()) body.Set("room_key", roomKey);
  body.Set("spectator", false);
  body.Set("room_user", std::move(roomUser));
  Json reply = Json::MakeObject();
  reply.Set("queue_token", std::move(body));
  return reply;
}

void RememberToken(RouteContext& context, const std::string& account, const std::string& token) {
  context.db
      .Prepare(
          "INSERT INTO chess_account_tokens (account, token) VALUES (?, ?)"
          " ON CONFLICT (account) DO UPDATE SET token = excluded.token")
      .Bind(1, account)
      .Bind(2, token)
      .Run();
}

void ForgetToken(RouteContext& context, const std::string& account, const std::string& token) {
  context.db.Prepare("DELETE FROM chess_account_tokens WHERE account = ? AND token = ?")
      .Bind(1, account)
      .Bind(2, token)
      .Run();
}

std::string RememberedToken(RouteContext& context, const std::string& account) {
  auto read = context.db.Prepare("SELECT token FROM chess_account_tokens WHERE account = ?");
  read.Bind(1, account);
  return read.Step() ? read.Text(0) : std::string();
}

}  // namespace orvik::local_server::game::chess
