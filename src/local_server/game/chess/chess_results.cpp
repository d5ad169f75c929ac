#include "local_server/game/chess/chess_results.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>

#include "config/chess/chess_config.h"
#include "config/chess/chess_entries.h"
#include "generic/time/time_span.h"
#include "local_server/battle/battle_random.h"
#include "local_server/game/chess/chess_queue.h"
#include "local_server/game/game_data.h"
#include "local_server/game/game_routes.h"
#include "local_server/game/player_store.h"
#include "local_server/game/ratings/week_rewards.h"
#include "local_server/game/realm/realm_players.h"
#include "local_server/game/request_reads.h"
#include "local_server/match/match_server.h"
#include "local_server/server/client_rate.h"
#include "local_server/server/database.h"
#include "local_server/server/shared_answers.h"
#include "local_server/world/bot_population.h"
#include "local_server/world/clan_members.h"
#include "local_server/world/letter_store.h"
#include "local_server/world/standings.h"
#include "local_server/world/world_random.h"

namespace orvik::local_server::game::chess {

namespace {

using generic::DateTime;
using generic::Json;
using match::MatchHub;
using model::chess::Guid;
using model::chess::RoomSnapshot;

// Rows of the standings list before the player's own neighbourhood is added.
constexpr std::size_t kTopRows = 30;
// Rows kept on each side of the player's own row when it stands below the top.
constexpr std::size_t kOwnNeighbours = 2;
// The most matches one history page holds.
constexpr std::int32_t kMaxPage = 50;
// The journals a request asks the store about, of those the hub no longer holds: one read each, so
// that a folder a restart found full goes over the next requests rather than in one.
constexpr std::size_t kJournalsAskedARequest = 32;
// The ended matches a request plays again from their journals to record them, each under the hub's
// lock as a player's session plays his.
constexpr int kEndedReplayedARequest = 2;

// The new rooms an account may be given: ten at once and one every six minutes after. A match lasts
// many minutes; a player who leaves his and asks again at once, a private room's host, and the play
// tests each take a few in a row and none at this pace for long. A room is counted for the account that
// opens it (a random match's player, a private room's host), and only once it is opened: a refused ask
// counts nothing.
const ClientRate kRoomsOfAnAccount{"chess_rooms_bucket_account", 10, generic::TimeSpan::FromHours(1), 10};
// The new rooms the accounts behind one client address may be given: 256 at once, twice the rooms the
// match server holds for an address, and 256 an hour after, some forty players behind the address
// each playing matches of a quarter of an hour. Past it an account of standing at the address takes
// its part of a second share of the same size, so that a stranger's fresh accounts asking without end
// keep no player who played here before out of his match.
const ClientRate kRoomsOfAnAddress{"chess_rooms_bucket_address", 256, generic::TimeSpan::FromHours(1), 256};
// What every account keeps of its own past both of its address's shares: four new rooms an hour, the
// matches of a quarter of an hour a player plays in it, holding four. Only a player who has reached
// autochess's level asks for a room, so a stranger's accounts that spend the address's shares are each
// one he brought there through the progress model's play, and however many he has they divide
// nothing an honest player keeps: each of them takes this part as the honest player does.
const ClientRate kRoomsKeptOfAnAccount{"chess_rooms_bucket_kept", 4, generic::TimeSpan::FromHours(1), 4};

struct MatchRow {
  std::string roomId;
  bool isPrivate = false;
  std::uint64_t seed = 0;
  std::int64_t createdAt = 0;
  std::string state;
};

std::optional<MatchRow> ReadMatch(RouteContext& context, const std::string& roomId) {
  auto read = context.db.Prepare(
      "SELECT room_id, private, seed, created_at, state FROM chess_matches WHERE room_id = ?");
  read.Bind(1, roomId);
  if (!read.Step()) return std::nullopt;
  return MatchRow{read.Text(0), read.Int(1) != 0, std::stoull(read.Text(2)), read.Int(3), read.Text(4)};
}

struct SeatRow {
  std::string id;
  std::string account;
  std::string token;
};

// The match's players in the order their seats were given.
std::vector<SeatRow> SeatsOf(RouteContext& context, const std::string& roomId) {
  auto read =
      context.db.Prepare("SELECT id, account, token FROM chess_room_users WHERE room_id = ? ORDER BY seat");
  read.Bind(1, roomId);
  std::vector<SeatRow> seats;
  while (read.Step()) seats.push_back({read.Text(0), read.Text(1), read.Text(2)});
  return seats;
}

// A start time the player has no match at yet: the history keys each player's matches on it.
std::int64_t FreeStartOf(RouteContext& context, const std::string& account, std::int64_t ticks) {
  auto last = context.db.Prepare("SELECT MAX(created_at) FROM chess_room_users WHERE account = ?");
  last.Bind(1, account);
  if (last.Step() && !last.IsNull(0)) ticks = std::max(ticks, last.Int(0) + 1);
  return ticks;
}

std::int32_t PeriodAt(RouteContext& context, const DateTime& time) {
  const config::IChessConfig* chess = GameData::Of(context).Chess();
  if (chess == nullptr) return 0;
  auto period = chess->GetPeriod(time);
  // A period's end names its last second, and what ends within that second still belongs to it: the
  // table's look-up finds no period holding the rest of the second and names the latest of all, a
  // season years ahead, for a match that ended half a second before its own season's close.
  if (period && (time < period->Start || time > period->End)) {
    const DateTime second(time.Ticks() - time.Ticks() % generic::TimeSpan::FromSeconds(1).Ticks());
    if (auto whole = chess->GetPeriod(second); whole && whole->Start <= second && second <= whole->End)
      period = whole;
  }
  return period ? period->Period : 0;
}

std::int64_t PointsOf(RouteContext& context, const std::string& account, std::int32_t period) {
  auto standing = world::StandingOf(context, kChessBoard, period, account);
  return standing ? standing->points : 0;
}

void RaiseBest(RouteContext& context, const std::string& account, std::int32_t period, std::int64_t points) {
  context.db
      .Prepare(
          "INSERT INTO chess_best (account, period, max_points) VALUES (?, ?, ?)"
          " ON CONFLICT (account, period) DO UPDATE SET max_points = MAX(max_points, excluded.max_points)")
      .Bind(1, account)
      .Bind(2, std::int64_t{period})
      .Bind(3, points)
      .Run();
}

std::int64_t BestOf(RouteContext& context, const std::string& account, std::int32_t period) {
  auto read = context.db.Prepare("SELECT max_points FROM chess_best WHERE account = ? AND period = ?");
  read.Bind(1, account).Bind(2, std::int64_t{period});
  return read.Step() ? read.Int(0) : 0;
}

// The world's bots on the autochess board: each a rating of the period drawn from the world's seed.
world::Rivals BotRivals(RouteContext& context) {
  std::uint64_t seed = context.settings.worldSeed;
  // The ids are the world's alone, kept once a seed: every profile read asks for them.
  std::shared_ptr<const std::vector<std::string>> ids = world::BotPopulation::Of(context).AllClanBotIds();
  return [seed, ids = std::move(ids)](std::int32_t period) {
    std::vector<std::pair<std::string, std::int64_t>> rivals;
    rivals.reserve(ids->size());
    for (const std::string& id : *ids) {
      world::WorldRandom random(world::KeyOf(
          seed, {battle::SeedFromBattleId(id), static_cast<std::uint64_t>(period), 0x63686573ULL}));
      rivals.emplace_back(id, random.Range(0, 900));
    }
    return rivals;
  };
}

// A player's name, flag, avatar and clan in the keys the rating readers take.
Json UserInfoJson(RouteContext& context, const world::BotPopulation& population, const std::string& id,
                  std::int32_t period) {
  Json info = Json::MakeObject();
  if (std::optional<world::Bot> bot = population.Find(id)) {
    const Json profile = population.ProfileJson(*bot, period);
    info.Set("name", bot->name);
    info.Set("country", bot->country);
    info.Set("avatar_url", bot->avatar);
    if (const Json* clan = profile.Find("clan_info")) info.Set("clan_info", *clan);
    return info;
  }
  auto known = context.db.Prepare("SELECT name FROM game_players WHERE account_uid = ?");
  known.Bind(1, id);
  SetShownName(info, context, id, known.Step() ? known.Text(0) : std::string());
  info.Set("country", LoadCountry(context, id));
  info.Set("avatar_url", LoadAvatar(context, id));
  if (auto membership = world::MembershipOf(context, id)) {
    Json clan = world::MembershipJson(context, *membership);
    if (!clan.IsNull()) info.Set("clan_info", std::move(clan));
  }
  return info;
}

// One participant's end of the match: money, health, place from 0, and the board it ended with.
Json FinalBoardJson(const model::chess::ClientSnapshot& client, Json user) {
  Json heroes = Json::MakeArray();
  std::int64_t worth = 0;
  for (const auto* cards : {client.FieldCards(), client.ReserveCards()}) {
    if (cards == nullptr) continue;
    for (const auto& card : *cards) worth += card.Worth;
  }
  if (const auto* field = client.FieldCards()) {
    for (const auto& card : *field) {
      Json hero = Json::MakeObject();
      hero.Set("hero_id", std::int64_t{card.HeroId});
      hero.Set("stars", std::int64_t{card.Stars});
      hero.Set("rarity", std::int64_t{card.Rarity});
      heroes.Push(std::move(hero));
    }
  }
  Json board = Json::MakeObject();
  board.Set("worth", worth);
  board.Set("lvl", std::int64_t{client.ExpInfo.Lvl});
  board.Set("heroes", std::move(heroes));
  Json row = std::move(user);
  row.Set("money", std::int64_t{client.Money});
  row.Set("health", std::int64_t{client.Health});
  row.Set("position", client.Position > 0 ? std::int64_t{client.Position} - 1 : std::int64_t{-1});
  row.Set("heroes", std::move(board));
  return row;
}

void Settle(RouteContext& context, const MatchRow& match, const RoomSnapshot& room) {
  // A match counts in the season it ended in, though the request that records it may come after
  // that season's end: its last snapshot holds when the match server saw it end.
  DateTime now = room.ServerTime > DateTime() ? room.ServerTime : context.clock.UtcNow();
  std::int32_t period = PeriodAt(context, now);
  std::vector<SeatRow> seats = SeatsOf(context, match.roomId);
  std::map<Guid, const SeatRow*> bySeat;
  for (const SeatRow& seat : seats) bySeat.emplace(ClientIdOf(seat.account), &seat);
  world::BotPopulation population = world::BotPopulation::Of(context);
  // A room cut short to make way places the players still in by their standing at the cut. Such a
  // place takes its loss as any other, so that no one dodges a loss by leaving his room to be cut, but
  // wins nothing: a player could otherwise have his room cut while he leads it (he asks for another
  // match, and the next ask on a full share cuts the first) and take the first place's rating.
  const bool cutShort = room.State.State == model::chess::RoomState::ForceClose;
  Json users = Json::MakeArray();
  for (const auto& client : room.Clients) {
    auto seat = bySeat.find(client.Id);
    std::string id = seat != bySeat.end() ? seat->second->account : client.Id.ToString();
    Json user = Json::MakeObject();
    user.Set("user_info", UserInfoJson(context, population, id, period));
    users.Push(FinalBoardJson(client, std::move(user)));
    if (seat == bySeat.end()) continue;
    const std::string& account = seat->second->account;
    std::int64_t old = PointsOf(context, account, period);
    std::int64_t now = old;
    if (!match.isPrivate && client.Position > 0) {
      std::int32_t change = RatingChange(client.Position);
      if (cutShort && client.Health > 0) change = std::min(change, 0);
      now = world::AddPoints(context, kChessBoard, period, 0, account, change);
      RaiseBest(context, account, period, now);
    }
    context.db
        .Prepare(
            "UPDATE chess_room_users SET position = ?, rating = ?, new_rating = ?, period = ? WHERE id = ?")
        .Bind(1, client.Position > 0 ? std::int64_t{client.Position} - 1 : std::int64_t{-1})
        .Bind(2, old)
        .Bind(3, now)
        .Bind(4, std::int64_t{period})
        .Bind(5, seat->second->id)
        .Run();
  }
  context.db
      .Prepare("UPDATE chess_matches SET state = 'finished', finished_at = ?, users = ? WHERE room_id = ?")
      .Bind(1, now.Ticks())
      .Bind(2, generic::WriteJson(users))
      .Bind(3, match.roomId)
      .Run();
}

// A running match that the match server cannot resume (its journal is gone) ends: it is never played
// again from its start. Nothing of its play is known, so no seat gets a place or a rating change.
void EndUnresumable(RouteContext& context, const MatchRow& match) {
  context.db
      .Prepare(
          "UPDATE chess_matches SET state = 'finished', finished_at = ? WHERE room_id = ? AND state = "
          "'running'")
      .Bind(1, context.clock.UtcNow().Ticks())
      .Bind(2, match.roomId)
      .Run();
}

Json RatingRow(RouteContext& context, const world::BotPopulation& population, std::int32_t period,
               const world::Standing& standing, bool current) {
  Json row = Json::MakeObject();
  row.Set("user_id", standing.playerId);
  row.Set("rank", std::int64_t{standing.place});
  row.Set("points", standing.points);
  row.Set("user_info", UserInfoJson(context, population, standing.playerId, period));
  if (current && context.match != nullptr) {
    // A player in a running match can be watched from the list.
    auto running = context.db.Prepare(
        "SELECT m.room_id FROM chess_room_users u JOIN chess_matches m ON m.room_id = u.room_id"
        " WHERE u.account = ? AND m.state = 'running' ORDER BY u.created_at DESC LIMIT 1");
    running.Bind(1, standing.playerId);
    if (running.Step()) {
      auto id = Guid::TryParse(running.Text(0));
      if (id && HubOf(context).Snapshot(*id)) {
        Json room = Json::MakeObject();
        room.Set("id", running.Text(0));
        row.Set("autochess_room", std::move(room));
      }
    }
  }
  return row;
}

// Opens again each of these running matches that the match server lost in a restart, so that one
// that ended before it is recorded now. One that cannot be opened now is left for a later request.
void ReopenLostRooms(RouteContext& context, const std::vector<std::string>& roomIds) {
  MatchHub& hub = HubOf(context);
  for (const std::string& room : roomIds) {
    auto id = Guid::TryParse(room);
    // A room the hub has let go of after its end keeps its last snapshot to be recorded from.
    if (!id || hub.Finished(*id)) continue;
    try {
      ReopenLostRoom(context, *id);
    } catch (const RouteError&) {
    }
  }
}

// The running matches begun in one of these periods.
std::vector<std::string> RunningMatchesOf(RouteContext& context, const std::vector<std::int32_t>& periods) {
  std::vector<std::string> rooms;
  auto running = context.db.Prepare("SELECT room_id, created_at FROM chess_matches WHERE state = 'running'");
  while (running.Step()) {
    if (std::ranges::find(periods, PeriodAt(context, DateTime(running.Int(1)))) != periods.end())
      rooms.push_back(running.Text(0));
  }
  return rooms;
}

// The request whose season close recorded ended matches: until it commits, the hub keeps their rooms
// though a later look in the same request finds them recorded.
thread_local const RouteContext* recordedBeforeRoute = nullptr;

bool IsClosed(RouteContext& context, std::int32_t period) {
  auto read = context.db.Prepare("SELECT 1 FROM chess_closed_seasons WHERE period = ?");
  read.Bind(1, std::int64_t{period});
  return read.Step();
}

// The periods that have ended, a later one running now, and were not closed, among those a match
// stands in or a running match began in.
std::vector<std::int32_t> EndedOpenPeriods(RouteContext& context, const config::IChessConfig& chess,
                                           std::int32_t current) {
  const DateTime now = context.clock.UtcNow();
  std::set<std::int32_t> seen;
  auto recorded = context.db.Prepare(
      "SELECT DISTINCT period FROM chess_room_users WHERE period > 0 AND period NOT IN"
      " (SELECT period FROM chess_closed_seasons)");
  while (recorded.Step()) seen.insert(static_cast<std::int32_t>(recorded.Int(0)));
  auto running = context.db.Prepare("SELECT created_at FROM chess_matches WHERE state = 'running'");
  while (running.Step()) seen.insert(PeriodAt(context, DateTime(running.Int(0))));
  std::vector<std::int32_t> periods;
  for (std::int32_t period : seen) {
    const auto entry = period != current ? chess.GetPeriodEntry(period) : nullptr;
    if (entry && entry->End < now && !IsClosed(context, period)) periods.push_back(period);
  }
  return periods;
}

// Closes one ended period: its places are fixed among the world's bots, and each player gets the
// place and score rewards of its season, a letter each.
void CloseSeason(RouteContext& context, const config::IChessConfig& chess, std::int32_t period) {
  context.db.WillWrite();
  context.db.Prepare("INSERT OR IGNORE INTO chess_closed_seasons (period) VALUES (?)")
      .Bind(1, std::int64_t{period})
      .Run();
  if (context.db.Changes() == 0) return;
  std::vector<world::Standing> players = world::Freeze(context, kChessBoard, period, BotRivals(context));
  const auto entry = chess.GetPeriodEntry(period);
  const std::int32_t season = entry ? entry->SeasonId : 0;
  const ratings::RewardTable table{
      [&](bool clan, bool) { return clan ? ratings::PlaceRewards{} : chess.GetPlaceRewards(season); },
      [&](bool clan, bool) { return clan ? ratings::ScoreRewards{} : chess.GetScoreRewards(season); }};
  ratings::PostWeekRewards(context, world::BotPopulation::Of(context), {kChessBoard, period}, players, table,
                           [&](std::string_view subtype, std::int64_t figure) {
                             world::Letter letter;
                             letter.type = "autochess";
                             letter.body.Set("subtype", std::string(subtype));
                             letter.body.Set(std::string(subtype), figure);
                             letter.body.Set("period", std::int64_t{period});
                             return letter;
                           });
}

}  // namespace

void CloseEndedSeasons(RouteContext& context) {
  const config::IChessConfig* chess = GameData::Of(context).Chess();
  if (chess == nullptr) return;
  const std::int32_t current = CurrentChessPeriod(context);
  const std::vector<std::int32_t> ended =
      current == 0 ? std::vector<std::int32_t>{} : EndedOpenPeriods(context, *chess, current);
  if (ended.empty()) return;
  // A match that ended before its season's end counts in it before the season closes, though a
  // restart of the server since left it to its journal.
  if (context.match != nullptr) ReopenLostRooms(context, RunningMatchesOf(context, ended));
  SettleMatches(context);
  recordedBeforeRoute = &context;
  for (std::int32_t period : EndedOpenPeriods(context, *chess, current)) CloseSeason(context, *chess, period);
}

void AddResultSchemas(GameRoutes& routes) {
  routes
      .AddSchema(
          "CREATE TABLE IF NOT EXISTS chess_matches (room_id TEXT PRIMARY KEY, private INTEGER NOT NULL,"
          " seed TEXT NOT NULL, created_at INTEGER NOT NULL, finished_at INTEGER, state TEXT NOT NULL,"
          " users TEXT NOT NULL DEFAULT '[]')")
      .AddSchema(
          "CREATE TABLE IF NOT EXISTS chess_room_users (id TEXT PRIMARY KEY, room_id TEXT NOT NULL,"
          " account TEXT NOT NULL, token TEXT NOT NULL, seat INTEGER NOT NULL, created_at INTEGER NOT NULL,"
          " position INTEGER NOT NULL DEFAULT -1, rating INTEGER NOT NULL DEFAULT -1,"
          " new_rating INTEGER NOT NULL DEFAULT -1, period INTEGER NOT NULL DEFAULT 0,"
          " UNIQUE (account, created_at))")
      .AddSchema(
          "CREATE TABLE IF NOT EXISTS chess_best (account TEXT NOT NULL, period INTEGER NOT NULL,"
          " max_points INTEGER NOT NULL, PRIMARY KEY (account, period))")
      .AddSchema("CREATE INDEX IF NOT EXISTS chess_room_users_period ON chess_room_users (period)")
      .AddSchema("CREATE TABLE IF NOT EXISTS chess_closed_seasons (period INTEGER PRIMARY KEY)");
  routes.AddDueWork([](RouteContext& context, const GameCall&) { CloseEndedSeasons(context); });
}

std::int32_t RatingChange(std::int32_t place) {
  static constexpr std::array<std::int32_t, 8> kChanges{40, 25, 15, 5, -5, -15, -25, -40};
  if (place < 1 || place > static_cast<std::int32_t>(kChanges.size())) return 0;
  return kChanges[static_cast<std::size_t>(place - 1)];
}

Json RatingChangesJson(RouteContext& context, const std::string& roomId) {
  Json changes = Json::MakeArray();
  const std::optional<MatchRow> match = ReadMatch(context, roomId);
  if (!match || match->isPrivate) return changes;
  for (std::int32_t place = 1; place <= 8; ++place) changes.Push(std::int64_t{RatingChange(place)});
  return changes;
}

std::int32_t CurrentChessPeriod(RouteContext& context) { return PeriodAt(context, context.clock.UtcNow()); }

void TakeNewRoomRates(RouteContext& context, const std::string& account) {
  const std::string who = "account " + account;
  try {
    TakeClientRate(context, kRoomsOfAnAccount, who);
    if (context.clientAddress.empty()) return;
    try {
      // The address's share counts the player as his login, which all he does at the address names.
      TakeAddressShare(context, kRoomsOfAnAddress, context.clientAddress, realm::LoginOf(context, account));
    } catch (const RouteError& spent) {
      if (spent.status != 429) throw;
      TakeClientRate(context, kRoomsKeptOfAnAccount, who);
    }
  } catch (const RouteError& refused) {
    if (refused.status != 429) throw;
    throw RouteError{503, "Too many new matches asked for: wait a while", "match_server_full"};
  }
}

void RefuseANewRoomPastItsRates(RouteContext& context, const std::string& login,
                                const std::function<bool(const std::string&)>& opens) {
  const auto player = realm::PlayerOn(context, login, realm::ActiveRealm(context, login), false);
  if (!player || (opens && !opens(*player))) return;
  const std::string who = "account " + *player;
  if (ClientRateLeft(context, kRoomsOfAnAccount, who) <= 0 ||
      (!context.clientAddress.empty() &&
       AddressShareLeft(context, kRoomsOfAnAddress, context.clientAddress, login) <= 0 &&
       ClientRateLeft(context, kRoomsKeptOfAnAccount, who) <= 0))
    throw RouteError{503, "Too many new matches asked for: wait a while", "match_server_full"};
}

std::vector<MatchHub::QueueToken> OpenRecordedMatch(RouteContext& context,
                                                    const std::vector<std::string>& accounts,
                                                    const std::vector<std::string>& tokenIds,
                                                    std::uint64_t seed, bool isPrivate) {
  auto tokens = OpenMatch(context, accounts, tokenIds, seed);
  if (tokens.empty()) return tokens;
  std::string roomId = tokens.front().ticket.roomId.ToString();
  std::int64_t now = context.clock.UtcNow().Ticks();
  context.db
      .Prepare(
          "INSERT INTO chess_matches (room_id, private, seed, created_at, state) VALUES (?, ?, ?, ?, "
          "'running')")
      .Bind(1, roomId)
      .Bind(2, std::int64_t{isPrivate ? 1 : 0})
      .Bind(3, std::to_string(seed))
      .Bind(4, now)
      .Run();
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const std::string& account = tokens[i].account;
    context.db
        .Prepare(
            "INSERT INTO chess_room_users (id, room_id, account, token, seat, created_at) VALUES (?, ?, ?, "
            "?, ?, ?)")
        .Bind(1, Guid::Random().ToString())
        .Bind(2, roomId)
        .Bind(3, account)
        .Bind(4, tokens[i].id)
        .Bind(5, static_cast<std::int64_t>(i))
        .Bind(6, FreeStartOf(context, account, now))
        .Run();
  }
  return tokens;
}

void SettleMatches(RouteContext& context) {
  if (context.match == nullptr) return;
  MatchHub& hub = HubOf(context);
  // The hub keeps an ended room's last snapshot and journal until the store is seen to hold its
  // results: this request's writes may yet be rolled back (a refusal after them, a kill before the
  // commit), and then the next request records the match again.
  // The journals of rooms the hub let go of, or that a restart found: those of matches the store
  // never recorded or recorded the end of go; a running match's that ended is played again to its end
  // now, and recorded below; one that may still run stays for its players' next sessions. A request
  // that recorded ends may yet be rolled back.
  if (recordedBeforeRoute != &context) {
    int replayed = 0;
    for (const MatchHub::UnheldJournal& journal : hub.UnheldJournals(kJournalsAskedARequest)) {
      std::optional<MatchRow> match = ReadMatch(context, journal.room.ToString());
      if (!match || match->state != "running") {
        hub.NobodyReads(journal.room);
      } else if (!journal.ended) {
        hub.WillBeRead(journal.room);
      } else if (replayed < kEndedReplayedARequest) {
        ++replayed;
        try {
          ReopenLostRoom(context, journal.room);
        } catch (const RouteError&) {
          // Left for a later request.
        }
      }
    }
  }
  for (const Guid& id : hub.FinishedRooms()) {
    std::optional<MatchRow> match = ReadMatch(context, id.ToString());
    if (!match) {
      // A room the store does not know may be one whose opening request has not committed yet, while
      // the hub holds it; once the hub lets it go, its opening request was rolled back and nobody
      // records it.
      if (!hub.Holds(id)) hub.Settled(id);
      continue;
    }
    if (match->state != "running") {
      // Recorded by a request that committed.
      if (recordedBeforeRoute != &context) hub.Settled(id);
      continue;
    }
    context.db.WillWrite();
    if (hub.CutUnplayed(id)) {
      // Cut short before anyone played it: no match to record, and its rows go, so that it counts
      // among nobody's matches; the next request finds it unknown and lets its journal go.
      context.db.Prepare("DELETE FROM chess_room_users WHERE room_id = ?").Bind(1, match->roomId).Run();
      context.db.Prepare("DELETE FROM chess_matches WHERE room_id = ?").Bind(1, match->roomId).Run();
      continue;
    }
    if (auto room = hub.Finished(id)) Settle(context, *match, *room);
  }
}

void SettleMatchesOf(RouteContext& context, const std::string& account) {
  if (context.match == nullptr) return;
  std::vector<std::string> rooms;
  auto running = context.db.Prepare(
      "SELECT m.room_id FROM chess_room_users u JOIN chess_matches m ON m.room_id = u.room_id"
      " WHERE u.account = ? AND m.state = 'running'");
  running.Bind(1, account);
  while (running.Step()) rooms.push_back(running.Text(0));
  ReopenLostRooms(context, rooms);
  SettleMatches(context);
}

std::optional<MatchHub::QueueToken> RunningToken(RouteContext& context, const std::string& id,
                                                 const std::string& account) {
  MatchHub& hub = HubOf(context);
  SettleMatches(context);
  if (auto token = hub.Token(id, account)) return token;
  auto read = context.db.Prepare(
      "SELECT m.room_id FROM chess_room_users u JOIN chess_matches m ON m.room_id = u.room_id"
      " WHERE u.token = ? AND u.account = ? AND m.state = 'running'");
  read.Bind(1, id).Bind(2, account);
  if (!read.Step()) return std::nullopt;
  auto roomId = Guid::TryParse(read.Text(0));
  // A room the hub still runs dropped this token on purpose; only a lost room opens again.
  if (!roomId || hub.Snapshot(*roomId) || !ReopenLostRoom(context, *roomId)) return std::nullopt;
  return hub.Token(id, account);
}

std::vector<std::string> RecordedAccounts(RouteContext& context, const std::string& roomId) {
  std::vector<std::string> accounts;
  for (const SeatRow& seat : SeatsOf(context, roomId)) accounts.push_back(seat.account);
  return accounts;
}

bool ReopenLostRoom(RouteContext& context, const Guid& roomId) {
  MatchHub& hub = HubOf(context);
  if (hub.Snapshot(roomId)) return true;
  std::optional<MatchRow> match = ReadMatch(context, roomId.ToString());
  if (!match || match->state != "running") return false;
  std::vector<std::string> accounts;
  std::vector<std::string> tokens;
  for (const SeatRow& seat : SeatsOf(context, match->roomId)) {
    accounts.push_back(seat.account);
    // A seat whose player gave the match up is taken again under a token nobody holds.
    tokens.push_back(seat.token.empty() ? Guid::Random().ToString() : seat.token);
  }
  // A lost room resumes from what its players were told, or ends; it never starts again.
  if (OpenMatch(context, accounts, tokens, match->seed, true).empty()) {
    EndUnresumable(context, *match);
    return false;
  }
  return hub.Snapshot(roomId).has_value();
}

void LeaveRecordedMatch(RouteContext& context, const std::string& account, const std::string& token) {
  context.db.Prepare("UPDATE chess_room_users SET token = '' WHERE account = ? AND token = ?")
      .Bind(1, account)
      .Bind(2, token)
      .Run();
}

Json ScoreInfoJson(RouteContext& context, const std::string& account, std::int32_t period) {
  Json info = Json::MakeObject();
  auto standing = period > 0 ? world::StandingOf(context, kChessBoard, period, account, BotRivals(context))
                             : std::nullopt;
  const std::int64_t points = standing ? standing->points : std::int64_t{0};
  info.Set("points", points);
  info.Set("rank", standing ? std::int64_t{standing->place} : std::int64_t{0});
  // The best of the period is never below the rating it holds now, whatever wrote the standing.
  info.Set("max_points", std::max(BestOf(context, account, period), points));
  return info;
}

// A period's ranking and its top rows, as every reader of the store as it stands is given them.
struct ChessTable {
  std::vector<world::Standing> ranking;
  Json top = Json::MakeArray();
};

Json ScoresJson(RouteContext& context, const std::string& account, std::int32_t period) {
  SettleMatchesOf(context, account);
  const bool current = period == CurrentChessPeriod(context);
  const world::BotPopulation population = world::BotPopulation::Of(context);
  const auto table = SharedAnswer<ChessTable>(context, "chess_scores/" + std::to_string(period), [&] {
    ChessTable read;
    read.ranking = world::Ranking(context, kChessBoard, period, 0, BotRivals(context));
    for (std::size_t i = 0; i < read.ranking.size() && i < kTopRows; ++i)
      read.top.Push(RatingRow(context, population, period, read.ranking[i], current));
    return read;
  });
  const std::vector<world::Standing>& ranking = table->ranking;
  std::size_t own = ranking.size();
  for (std::size_t i = 0; i < ranking.size(); ++i) {
    if (ranking[i].playerId == account) own = i;
  }
  // The rows about the caller's own that the top leaves out are his own reading.
  Json scores = table->top;
  for (std::size_t i = kTopRows; i < ranking.size(); ++i) {
    bool nearOwn = own < ranking.size() && i + kOwnNeighbours >= own && i <= own + kOwnNeighbours;
    if (nearOwn) scores.Push(RatingRow(context, population, period, ranking[i], current));
  }
  Json reply = Json::MakeObject();
  reply.Set("period", std::int64_t{period});
  reply.Set("total_users", static_cast<std::int64_t>(ranking.size()));
  reply.Set("scores", std::move(scores));
  return reply;
}

Json HistoryJson(RouteContext& context, const std::string& player, std::int32_t count,
                 const std::optional<std::string>& reference) {
  SettleMatchesOf(context, player);
  // The magnitude in 64 bits: -2147483648 has none in 32.
  const std::int64_t magnitude = count < 0 ? -std::int64_t{count} : std::int64_t{count};
  const auto size = static_cast<std::int32_t>(std::clamp<std::int64_t>(magnitude, 1, kMaxPage));
  bool older = count <= 0;
  std::optional<std::int64_t> from;
  if (reference) {
    auto ref = context.db.Prepare("SELECT created_at FROM chess_room_users WHERE id = ? AND account = ?");
    ref.Bind(1, *reference).Bind(2, player);
    if (ref.Step()) from = ref.Int(0);
  }
  std::string sql =
      "SELECT u.id, u.created_at, COALESCE(m.finished_at, u.created_at), u.position, u.rating, u.new_rating,"
      " m.state, m.private, m.room_id FROM chess_room_users u JOIN chess_matches m ON m.room_id = u.room_id"
      " WHERE u.account = ?";
  if (from) sql += older ? " AND u.created_at < ?" : " AND u.created_at > ?";
  sql += older ? " ORDER BY u.created_at DESC LIMIT ?" : " ORDER BY u.created_at ASC LIMIT ?";
  auto read = context.db.Prepare(sql);
  int at = 1;
  read.Bind(at++, player);
  if (from) read.Bind(at++, *from);
  read.Bind(at, std::int64_t{size});
  Json rows = Json::MakeArray();
  while (read.Step()) {
    Json room = Json::MakeObject();
    room.Set("id", read.Text(8));
    room.Set("state", read.Text(6));
    room.Set("private", read.Int(7) != 0);
    Json row = Json::MakeObject();
    row.Set("id", read.Text(0));
    row.Set("created_at", DateTime(read.Int(1)).ToString());
    row.Set("updated_at", DateTime(read.Int(2)).ToString());
    row.Set("position", read.Int(3));
    row.Set("rating", read.Int(4));
    row.Set("new_rating", read.Int(5));
    row.Set("room", std::move(room));
    rows.Push(std::move(row));
  }
  Json reply = Json::MakeObject();
  reply.Set("room_users", std::move(rows));
  return reply;
}

Json HistoryRoomJson(RouteContext& context, const std::string& roomUserId) {
  SettleMatches(context);
  auto read = context.db.Prepare(
      "SELECT m.room_id, m.state, m.private, m.users FROM chess_room_users u"
      " JOIN chess_matches m ON m.room_id = u.room_id WHERE u.id = ?");
  read.Bind(1, roomUserId);
  if (!read.Step()) NotFound("No such match");
  Json room = Json::MakeObject();
  room.Set("id", read.Text(0));
  room.Set("state", read.Text(1));
  room.Set("private", read.Int(2) != 0);
  room.Set("room_users", generic::ParseJson(read.Text(3)));
  Json reply = Json::MakeObject();
  reply.Set("room", std::move(room));
  return reply;
}

Json UserStatsJson(RouteContext& context, const std::string& player, std::int32_t period) {
  SettleMatchesOf(context, player);
  world::BotPopulation population = world::BotPopulation::Of(context);
  bool bot = population.Find(player).has_value();
  if (!bot) {
    auto known = context.db.Prepare("SELECT 1 FROM game_players WHERE account_uid = ?");
    known.Bind(1, player);
    if (!known.Step()) NotFound("No such player");
  }
  Json info = UserInfoJson(context, population, player, period);
  Json user = Json::MakeObject();
  user.Set("realm_id", std::int64_t{realm::RealmOf(context, player)});
  user.Set("user_info_ex", std::move(info));
  Json stats = Json::MakeObject();
  stats.Set("user", std::move(user));
  stats.Set("score", ScoreInfoJson(context, player, period));
  if (!bot) {
    // Finished rated matches of the period: wins, games, the top four and each place's count.
    auto read = context.db.Prepare(
        "SELECT u.position, COUNT(*) FROM chess_room_users u JOIN chess_matches m ON m.room_id = u.room_id"
        " WHERE u.account = ? AND u.period = ? AND m.state = 'finished' AND m.private = 0 AND u.position >= 0"
        " GROUP BY u.position ORDER BY u.position");
    read.Bind(1, player).Bind(2, std::int64_t{period});
    std::int64_t games = 0, wins = 0, top = 0;
    // Every place of a room is counted, those never reached as 0, so the profile shows each one.
    std::array<std::int64_t, 8> counts{};
    while (read.Step()) {
      std::int64_t place = read.Int(0) + 1;
      std::int64_t matches = read.Int(1);
      games += matches;
      if (place == 1) wins += matches;
      if (place <= 4) top += matches;
      if (place <= static_cast<std::int64_t>(counts.size()))
        counts[static_cast<std::size_t>(place - 1)] += matches;
    }
    Json places = Json::MakeArray();
    for (std::size_t i = 0; i < counts.size(); ++i) {
      places.Push(static_cast<std::int64_t>(i + 1));
      places.Push(counts[i]);
    }
    stats.Set("wins", wins);
    stats.Set("games", games);
    stats.Set("top4", top);
    stats.Set("place", std::move(places));
  }
  Json reply = Json::MakeObject();
  reply.Set("user_stats", std::move(stats));
  return reply;
}

}  // namespace orvik::local_server::game::chess
