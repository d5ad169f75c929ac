#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "local_server/backend/backend_auth.h"
#include "local_server/backend/chat_rules.h"
#include "local_server/game/account_deletion/account_deletion.h"
#include "local_server/game/chess/chess_results.h"
#include "local_server/game/chess/private_rooms.h"
#include "local_server/game/clans/clan_routes.h"
#include "local_server/game/game_routes.h"
#include "local_server/game/market/market_store.h"
#include "local_server/game/market/market_traders.h"
#include "local_server/game/ratings/weekly_rating_routes.h"
#include "local_server/game/realm/realm_titles.h"
#include "local_server/game/request_reads.h"
#include "local_server/game/sieges/siege_store.h"
#include "local_server/server/database.h"
#include "local_server/world/calendar.h"
#include "local_server/world/standings.h"
#include "model/formulas/periods.h"
#include "model/networking/ban_data.h"

namespace orvik::local_server::game {

using generic::Json;

namespace {

Json AskDeletion(const ServerRequest&, RouteContext& context, const GameCall& call) {
  // The deletion is the login's, whichever realm it asked from: every player of it goes with it.
  // Asking again keeps the first day: the wait is not put off by a second confirmation.
  const std::int64_t deleteAt =
      backend::NowTicks(context) + generic::TimeSpan::FromDays(static_cast<double>(kDeletionDays)).Ticks();
  context.db
      .Prepare(
          "INSERT INTO game_account_deletions (account_uid, asked_at, delete_at) VALUES (?, ?, ?)"
          " ON CONFLICT (account_uid) DO NOTHING")
      .Bind(1, call.loginUid)
      .Bind(2, backend::NowTicks(context))
      .Bind(3, deleteAt)
      .Run();
  return Json::MakeObject();
}

// The players a deletion takes: every realm's player of the login and, for a deletion kept for a
// realm's player as stores kept it before, that player itself.
std::vector<std::string> PlayersOf(RouteContext& context, const std::string& login) {
  static const StatementText kPlayers(
      "SELECT ?1 UNION SELECT player_uid FROM game_realm_players WHERE account_uid = ?1 ORDER BY 1");
  auto rows = context.db.Prepare(kPlayers);
  rows.Bind(1, login);
  std::vector<std::string> players;
  while (rows.Step()) players.push_back(rows.Text(0));
  return players;
}

// What a player who is no more still holds where others meet him goes from his day: his listings
// and wishes on the market, with nothing delivered to his mail; his rows in the week's open standings
// (the weekly rating, and so his clan's, the league, the labyrinth) and in the autochess season's;
// his seat in a private autochess room; a realm title he holds; his count among a chat's speakers.
// Closed weeks keep him as they froze, and what others keep of him (their letters, the lines he
// wrote, their blacklists, which hide those lines) stays as it is.
void WithdrawHoldings(RouteContext& context, const std::string& player, generic::DateTime day) {
  // The bots' trading up to his day saw his listings for sale; from it they are taken off. A day kept
  // from before the market's time can have seen none.
  market::BringUpMarketTo(context, std::max(day, generic::DateTime::FromUnixSeconds(0)));
  market::WithdrawAllOf(context, player);
  // The week of his day, when no request has closed it yet, and the week that runs.
  const std::int32_t weekOfDay = model::periods::PeriodOf(day, world::Calendar::Offset(context));
  for (const std::int32_t week : {weekOfDay, world::Calendar::Period(context)})
    for (const std::string& board : {std::string(ratings::kWeeklyBoard), std::string(world::kLeagueBoard),
                                     std::string(sieges::RulesOf(sieges::SiegeKind::Labyrinth).board)})
      world::Withdraw(context, board, week, player);
  world::Withdraw(context, chess::kChessBoard, chess::CurrentChessPeriod(context), player);
  chess::LeaveEveryPrivateRoom(context, player);
  realm::GiveUpTitleOf(context, player);
  backend::ForgetSpeaker(context, player);
}

// The most deletions of the running week one request carries out. Each is some tenths of a
// millisecond of the writer (a clan left, its lead handed on, the player's holdings withdrawn), and
// every request with a token carries them out first: a stranger's accounts, registered over days
// and all asked deleted at one moment, came due together fourteen days on, and the one request that
// found them held every write behind it, a second for 4,500 of them. Those left are carried out by
// the requests that follow, a few at a time; those of a week already ended are all carried out
// before its rollover, as that week's standings must not count them.
constexpr std::int64_t kMostDeletionsARequest = 16;

// Carries out the deletions whose day has come and that were not carried out yet, oldest day first:
// every player of the login goes from his clan as by a leave, a leader with others in his clan handing
// its lead on first, and gives up what he holds elsewhere. Each is marked carried out in the same
// transaction, so it is carried out once, by whichever request comes first from its day, and later requests
// read past it. Before the rollovers (`weeksEndedOnly`) those of the weeks that ended, every one;
// after them those of the running week, at most `kMostDeletionsARequest`.
void CarryOutDueDeletions(RouteContext& context, bool weeksEndedOnly) {
  // Every request asks this: the index holds only the deletions not yet carried out.
  static const StatementText kDue(
      "SELECT account_uid, delete_at FROM game_account_deletions"
      " WHERE carried_out_at IS NULL AND delete_at <= ?1 ORDER BY delete_at, account_uid LIMIT ?2");
  const std::int32_t offset = world::Calendar::Offset(context);
  const std::int32_t week = world::Calendar::Period(context);
  const std::int64_t now = backend::NowTicks(context);
  // A day of an ended week is one before the running week's start.
  const std::int64_t weekStart = model::periods::PeriodStart(week, offset).Ticks();
  std::vector<std::pair<std::string, std::int64_t>> logins;
  {
    auto due = context.db.Prepare(kDue);
    if (weeksEndedOnly) {
      due.Bind(1, std::min(now, weekStart - 1)).Bind(2, std::numeric_limits<std::int64_t>::max());
    } else {
      due.Bind(1, now).Bind(2, kMostDeletionsARequest);
    }
    while (due.Step()) logins.emplace_back(due.Text(0), due.Int(1));
  }
  static const StatementText kDone(
      "UPDATE game_account_deletions SET carried_out_at = ? WHERE account_uid = ?");
  for (const auto& [login, day] : logins) {
    if (weeksEndedOnly && model::periods::PeriodOf(generic::DateTime(day), offset) == week) continue;
    for (const std::string& player : PlayersOf(context, login)) {
      clans::HandOnLead(context, player);
      clans::LeaveOwnClan(context, player);
      WithdrawHoldings(context, player, generic::DateTime(day));
    }
    context.db.Prepare(kDone).Bind(1, now).Bind(2, login).Run();
  }
}

// A store kept before deletions were marked carried out gets the mark's column and the index of
// those still to do. Its deletions whose day has passed are left unmarked: the first request carries
// out again what the clan's leave already did, which finds nothing left to do there, and the rest.
void MarkCarriedOut(Database& db, const generic::DateTime&) {
  if (!db.Prepare("SELECT 1 FROM pragma_table_info('game_account_deletions') WHERE name = 'carried_out_at'")
           .Step())
    db.Exec("ALTER TABLE game_account_deletions ADD COLUMN carried_out_at INTEGER");
  db.Exec(
      "CREATE INDEX IF NOT EXISTS game_account_deletions_due ON game_account_deletions (delete_at)"
      " WHERE carried_out_at IS NULL");
}

// The day of the login's deletion, if one was asked. A deletion kept before they were the login's was
// kept for the realm's player that asked: that player's login is as deleted, from the earliest day.
std::optional<std::int64_t> DeletionDayOf(RouteContext& context, const std::string& login) {
  static const StatementText kFind(
      "SELECT MIN(delete_at) FROM game_account_deletions WHERE account_uid = ?1 OR account_uid IN"
      " (SELECT player_uid FROM game_realm_players WHERE account_uid = ?1)");
  auto found = context.db.Prepare(kFind);
  found.Bind(1, login);
  if (!found.Step() || found.IsNull(0)) return std::nullopt;
  return found.Int(0);
}

// The ban record that the game reads from a refusal of the login deleted on that day, or to be.
Json BanRecord(RouteContext& context, std::int64_t deleteAt) {
  const bool due = deleteAt <= backend::NowTicks(context);
  Json ban = Json::MakeObject();
  ban.Set("reason",
          static_cast<std::int64_t>(due ? model::BanReason::AccDeleted : model::BanReason::PrepareToDelete));
  ban.Set("backend_time", backend::NowText(context));
  Json metadata = Json::MakeObject();
  metadata.Set("delete_at", backend::TimeText(generic::DateTime(deleteAt)));
  ban.Set("metadata", std::move(metadata));
  return ban;
}

// From its day a deleted login plays no more, in the game that asked either, which its token's
// renewal would otherwise keep going: every request of it is refused as deleted.
void RefuseADeletedCaller(RouteContext& context, const GameCall& call) {
  const auto deleteAt = DeletionDayOf(context, call.loginUid);
  if (deleteAt && *deleteAt <= backend::NowTicks(context)) RefuseWith(451, BanRecord(context, *deleteAt));
}

}  // namespace

void RefuseADeletedLogin(RouteContext& context, const std::string& login) {
  if (const auto deleteAt = DeletionDayOf(context, login)) RefuseWith(451, BanRecord(context, *deleteAt));
}

std::optional<Json> BanOfADeletedLogin(RouteContext& context, const std::string& login) {
  // The backend's routes ask this of every token; a backend served without the game keeps no deletions.
  static const StatementText kKept(
      "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'game_account_deletions'");
  if (!context.db.Prepare(kKept).Step()) return std::nullopt;
  const auto deleteAt = DeletionDayOf(context, login);
  if (!deleteAt || *deleteAt > backend::NowTicks(context)) return std::nullopt;
  return BanRecord(context, *deleteAt);
}

bool IsDeletedPlayer(RouteContext& context, const std::string& player) {
  static const StatementText kDeleted(
      "SELECT 1 FROM game_account_deletions WHERE delete_at <= ?2 AND (account_uid = ?1 OR account_uid IN"
      " (SELECT account_uid FROM game_realm_players WHERE player_uid = ?1))");
  auto found = context.db.Prepare(kDeleted);
  found.Bind(1, player).Bind(2, backend::NowTicks(context));
  return found.Step();
}

void InstallAccountDeletionRoutes(GameRoutes& routes) {
  routes.Table().AddMigration(MarkCarriedOut);
  routes
      .AddSchema(
          "CREATE TABLE IF NOT EXISTS game_account_deletions (account_uid TEXT PRIMARY KEY,"
          " asked_at INTEGER NOT NULL, delete_at INTEGER NOT NULL, carried_out_at INTEGER)")
      .Add("DELETE", "/api/profile", Access::Session, AskDeletion)
      .AddDueWorkBeforeRollovers(
          [](RouteContext& context, const GameCall&) { CarryOutDueDeletions(context, true); })
      .AddDueWork(RefuseADeletedCaller)
      .AddDueWork([](RouteContext& context, const GameCall&) { CarryOutDueDeletions(context, false); });
}

}  // namespace orvik::local_server::game
