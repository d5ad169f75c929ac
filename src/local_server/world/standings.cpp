/*
 * Keeps players' points per board and period in SQLite, ranks them within their groups and fixes
 * the places when a period closes. Scoring for a clan goes through AddPointsFor, which records the
 * clan's share and then hands over to AddPoints for the player's own row. Rankings are worked out
 * on reading: StoredRows loads the period, Ranking keeps one group of it and Place merges in the
 * rivals and numbers the result. Freeze runs the same placing group by group, stores the places
 * and marks the period in world_frozen_periods, after which scores and withdrawals leave it alone.
 */
#include "local_server/world/standings.h"

#include <algorithm>
#include <map>
#include <optional>

#include "local_server/server/database.h"
#include "local_server/server/route_table.h"

namespace orvik::local_server::world {

namespace {

// Equal points fall back to the id, so an unstable sort still gives the same order on each read.
// No place is shared: players a and b with 50 points and c with 40 take 1, 2 and 3.
bool Ahead(const Standing& a, const Standing& b) {
  if (a.points != b.points) return a.points > b.points;
  return a.playerId < b.playerId;
}

// Loads the whole period, groups mixed and in no set order, so callers split the rows by group and
// leave the sorting to Place.
std::vector<Standing> StoredRows(RouteContext& context, const std::string& board, std::int32_t period) {
  std::vector<Standing> rows;
  auto query = context.db.Prepare(
      "SELECT player_id, grp, points, place FROM world_standings WHERE board = ? AND period = ?");
  query.Bind(1, board).Bind(2, static_cast<std::int64_t>(period));
  while (query.Step()) {
    // Columns are counted from 0 here, while the parameters bound above are counted from 1.
    rows.push_back({query.Text(0), static_cast<std::int32_t>(query.Int(1)), query.Int(2),
                    static_cast<std::int32_t>(query.Int(3))});
  }
  return rows;
}

// The group's rows with its rivals, placed.
std::vector<Standing> Place(std::vector<Standing> rows, std::int32_t group, const Rivals& rivals) {
  // Calling an empty std::function would throw, so a board without rivals is tested for first.
  // Rivals join before the sort because they push players down: a bot with 80 between players with
  // 100 and 60 makes the second player third.
  if (rivals) {
    for (auto& [id, points] : rivals(group)) rows.push_back({id, group, points, 0});
  }
  std::ranges::sort(rows, Ahead);
  // Writes over the place read from the database, which is why StandingOf has to put a frozen
  // place back afterwards.
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i].place = static_cast<std::int32_t>(i + 1);
  return rows;
}

// The points scored for each clan are kept beside the rows. A store from before them counted every
// player's points for his clan of the moment it was read: each row is taken to be scored for the clan
// its player is in now, which is what its rankings showed.
void AddClanShares(Database& db, const generic::DateTime&) {
  {
    // The table's presence is the sign that the old points were already shared out, so the copy
    // below runs once and never over newer shares. Creating the table ahead of this step would
    // skip the copy. The block ends the catalogue query before the schema changes.
    Statement table =
        db.Prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'world_standing_clans'");
    if (table.Step()) return;
  }
  db.Exec(
      "CREATE TABLE world_standing_clans (board TEXT NOT NULL, period INTEGER NOT NULL, player_id TEXT NOT"
      " NULL, clan_id TEXT NOT NULL, points INTEGER NOT NULL, PRIMARY KEY (board, period, player_id,"
      " clan_id))");
  // The join leaves out players who are in no clan, and needs world_clan_members to exist by now.
  db.Exec(
      "INSERT INTO world_standing_clans (board, period, player_id, clan_id, points) SELECT s.board,"
      " s.period, s.player_id, m.clan_id, s.points FROM world_standings s JOIN world_clan_members m ON"
      " m.player_id = s.player_id WHERE s.points > 0");
}

}  // namespace

// The default place 0 stands for "not fixed". Freeze numbers from 1, and StandingOf tells the two
// apart by that.
void AddStandingSchemas(RouteTable& routes) {
  routes
      .AddSchema(
          "CREATE TABLE IF NOT EXISTS world_standings (board TEXT NOT NULL, period INTEGER NOT NULL,"
          " player_id TEXT NOT NULL, grp INTEGER NOT NULL, points INTEGER NOT NULL, place INTEGER NOT NULL "
          "DEFAULT 0,"
          " PRIMARY KEY (board, period, player_id))")
      .AddSchema(
          "CREATE TABLE IF NOT EXISTS world_frozen_periods (board TEXT NOT NULL, period INTEGER NOT NULL,"
          " PRIMARY KEY (board, period))")
      .AddMigration(AddClanShares);
}

std::int64_t AddPoints(RouteContext& context, const std::string& board, std::int32_t period,
                       std::int32_t group, const std::string& playerId, std::int64_t delta) {
  // A frozen period keeps the standing it closed with: whatever is scored after it counts elsewhere.
  if (IsFrozen(context, board, period)) {
    // A player without a row gets 0, and no row is made for him in the closed period.
    std::optional<Standing> row = StandingOf(context, board, period, playerId);
    return row ? row->points : 0;
  }
  // The delta is bound twice: parameter 5 starts a new row, parameter 6 changes an existing one.
  // The update cannot use excluded.points, which is already raised to 0 for a negative delta. A
  // stored 30 with a delta of -50 becomes 0, with -10 it becomes 20. A different group moves the
  // row, with all its points, to that group.
  context.db
      .Prepare(
          "INSERT INTO world_standings (board, period, player_id, grp, points) VALUES (?, ?, ?, ?, MAX(?, 0))"
          " ON CONFLICT (board, period, player_id) DO UPDATE SET grp = excluded.grp,"
          " points = MAX(points + ?, 0)")
      .Bind(1, board)
      .Bind(2, static_cast<std::int64_t>(period))
      .Bind(3, playerId)
      .Bind(4, static_cast<std::int64_t>(group))
      .Bind(5, delta)
      .Bind(6, delta)
      .Run();
  // The sum is read back because the floor at 0 can make it differ from the old points plus the
  // delta.
  auto points = context.db.Prepare(
      "SELECT points FROM world_standings WHERE board = ? AND period = ? AND player_id = ?");
  points.Bind(1, board).Bind(2, static_cast<std::int64_t>(period)).Bind(3, playerId);
  return points.Step() ? points.Int(0) : 0;
}

std::int64_t AddPointsFor(RouteContext& context, const std::string& board, std::int32_t period,
                          std::int32_t group, const std::string& playerId, const std::string& clanId,
                          std::int64_t delta) {
  // The share has its own floor at 0, so shares need not add up to the player's row: taking 30
  // from a share of 10 and a row of 50 leaves 0 and 20.
  if (!clanId.empty() && !IsFrozen(context, board, period))
    context.db
        .Prepare(
            "INSERT INTO world_standing_clans (board, period, player_id, clan_id, points)"
            " VALUES (?, ?, ?, ?, MAX(?, 0)) ON CONFLICT (board, period, player_id, clan_id)"
            " DO UPDATE SET points = MAX(points + ?, 0)")
        .Bind(1, board)
        .Bind(2, static_cast<std::int64_t>(period))
        .Bind(3, playerId)
        .Bind(4, clanId)
        .Bind(5, delta)
        .Bind(6, delta)
        .Run();
  // Runs for an empty clan or a frozen period too: AddPoints makes its own frozen check and gives
  // the points to return.
  return AddPoints(context, board, period, group, playerId, delta);
}

std::vector<ClanShare> ClanShares(RouteContext& context, const std::string& board, std::int32_t period) {
  std::vector<ClanShare> shares;
  auto query = context.db.Prepare(
      "SELECT player_id, clan_id, points FROM world_standing_clans WHERE board = ? AND period = ?"
      " ORDER BY player_id, clan_id");
  query.Bind(1, board).Bind(2, static_cast<std::int64_t>(period));
  while (query.Step()) shares.push_back({query.Text(0), query.Text(1), query.Int(2)});
  return shares;
}

std::vector<Standing> Ranking(RouteContext& context, const std::string& board, std::int32_t period,
                              std::int32_t group, const Rivals& rivals) {
  std::vector<Standing> rows;
  // The rows belong to a temporary vector that lives as long as the loop, so the matching ones can
  // be moved out instead of copied.
  for (Standing& row : StoredRows(context, board, period)) {
    if (row.group == group) rows.push_back(std::move(row));
  }
  return Place(std::move(rows), group, rivals);
}

std::optional<Standing> StandingOf(RouteContext& context, const std::string& board, std::int32_t period,
                                   const std::string& playerId, const Rivals& rivals) {
  // The caller names no group, so it is read from the player's row first; the place then comes
  // from ranking that whole group.
  auto own = context.db.Prepare(
      "SELECT grp, place FROM world_standings WHERE board = ? AND period = ? AND player_id = ?");
  own.Bind(1, board).Bind(2, static_cast<std::int64_t>(period)).Bind(3, playerId);
  if (!own.Step()) return std::nullopt;
  const auto group = static_cast<std::int32_t>(own.Int(0));
  // Counting again with other rivals could give another place: a player closed as 4th behind three
  // bots would come 1st when asked for without them, so a stored 4 wins.
  const auto frozenPlace = static_cast<std::int32_t>(own.Int(1));
  for (const Standing& row : Ranking(context, board, period, group, rivals)) {
    if (row.playerId != playerId) continue;
    Standing found = row;
    // A frozen period answers the places it was closed with.
    if (frozenPlace > 0) found.place = frozenPlace;
    return found;
  }
  return std::nullopt;
}

bool IsFrozen(RouteContext& context, const std::string& board, std::int32_t period) {
  // The mark has a table of its own, so a period without a single row can be frozen too.
  auto frozen = context.db.Prepare("SELECT 1 FROM world_frozen_periods WHERE board = ? AND period = ?");
  frozen.Bind(1, board).Bind(2, static_cast<std::int64_t>(period));
  return frozen.Step();
}

void Withdraw(RouteContext& context, const std::string& board, std::int32_t period,
              const std::string& playerId) {
  if (IsFrozen(context, board, period)) return;
  // A table name cannot be a bound parameter, so it is joined into the text from these two
  // literals. Without the second delete, ClanShares would still give the player's points.
  for (const char* table : {"world_standings", "world_standing_clans"})
    context.db
        .Prepare(std::string("DELETE FROM ") + table + " WHERE board = ? AND period = ? AND player_id = ?")
        .Bind(1, board)
        .Bind(2, static_cast<std::int64_t>(period))
        .Bind(3, playerId)
        .Run();
}

std::vector<Standing> Freeze(RouteContext& context, const std::string& board, std::int32_t period,
                             const Rivals& rivals) {
  if (!IsFrozen(context, board, period)) {
    std::map<std::int32_t, std::vector<Standing>> groups;
    for (Standing& row : StoredRows(context, board, period)) groups[row.group].push_back(std::move(row));
    auto update = context.db.Prepare(
        "UPDATE world_standings SET place = ? WHERE board = ? AND period = ? AND player_id = ?");
    // Stored places may have gaps: with players at 100 and 60 and a bot at 80, the players keep 1
    // and 3, and the UPDATE for the bot finds no row.
    for (auto& [group, rows] : groups) {
      // Rivals take their places among the stored rows, but only the stored rows keep theirs.
      for (const Standing& row : Place(std::move(rows), group, rivals)) {
        update.Reset()
            .Bind(1, static_cast<std::int64_t>(row.place))
            .Bind(2, board)
            .Bind(3, static_cast<std::int64_t>(period))
            .Bind(4, row.playerId)
            .Run();
      }
    }
    // Written after the places, so a run that stops earlier leaves the period unmarked and the
    // next call places its rows again.
    context.db.Prepare("INSERT INTO world_frozen_periods (board, period) VALUES (?, ?)")
        .Bind(1, board)
        .Bind(2, static_cast<std::int64_t>(period))
        .Run();
  }
  // Read from the table rather than from the groups above, so a first and a repeated call answer
  // alike and rivals are left out.
  std::vector<Standing> rows;
  auto query = context.db.Prepare(
      "SELECT player_id, grp, points, place FROM world_standings WHERE board = ? AND period = ?"
      " ORDER BY grp, place, player_id");
  query.Bind(1, board).Bind(2, static_cast<std::int64_t>(period));
  while (query.Step()) {
    rows.push_back({query.Text(0), static_cast<std::int32_t>(query.Int(1)), query.Int(2),
                    static_cast<std::int32_t>(query.Int(3))});
  }
  return rows;
}

}  // namespace orvik::local_server::world
