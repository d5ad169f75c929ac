#include "local_server/game/progress/play_clock.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "generic/time/clock.h"
#include "generic/time/date_time.h"
#include "local_server/game/fight_bounds.h"
#include "local_server/game/player_store.h"
#include "local_server/server/database.h"
#include "local_server/server/route_table.h"
#include "model/formulas/core_math.h"
#include "model/formulas/progress_bounds.h"

namespace orvik::local_server::game {

using generic::Quad;
namespace bounds = model::progress_bounds;

const generic::IClock& PlayClock(const RouteContext& context) {
  return context.settings.playClock != nullptr ? *context.settings.playClock : context.clock;
}

namespace {

// Where a player with no play clock yet has played from: as long before now as it is old, at most the
// bank. The age is the server's clock's: the play clock of a game whose frames a test steps moves apart.
generic::DateTime FirstPlay(const RouteContext& context, const PlayerRecord& player) {
  double age = 0;
  if (auto created = generic::DateTime::TryParse(player.createdAt))
    age = std::clamp((context.clock.UtcNow() - *created).TotalSeconds(), 0.0, bounds::PlayBankSeconds);
  return PlayClock(context).UtcNow() - generic::TimeSpan::FromSeconds(age);
}

}  // namespace

void StartPlayClock(RouteContext& context, const PlayerRecord& player) {
  const generic::DateTime from = FirstPlay(context, player);
  context.db
      .Prepare(
          "INSERT INTO game_play_clock (account_uid, played_until, started_at) VALUES (?, ?, ?)"
          " ON CONFLICT (account_uid) DO NOTHING")
      .Bind(1, player.accountUid)
      .Bind(2, from.Ticks())
      .Bind(3, from.Ticks())
      .Run();
}

double SecondsSincePlayBegan(RouteContext& context, const PlayerRecord& player) {
  const generic::DateTime now = PlayClock(context).UtcNow();
  Statement read = context.db.Prepare("SELECT started_at FROM game_play_clock WHERE account_uid = ?");
  read.Bind(1, player.accountUid);
  if (read.Step() && !read.IsNull(0))
    return std::max(0.0, (now - generic::DateTime(read.Int(0))).TotalSeconds());
  // A clock kept from before its start was stored: the player may have played all its age.
  auto created = generic::DateTime::TryParse(player.createdAt);
  return created ? std::max(0.0, (context.clock.UtcNow() - *created).TotalSeconds()) : 0.0;
}

double CreditedPlaySeconds(RouteContext& context, const PlayerRecord& player) {
  const generic::DateTime now = PlayClock(context).UtcNow();
  Statement read =
      context.db.Prepare("SELECT played_until, started_at FROM game_play_clock WHERE account_uid = ?");
  read.Bind(1, player.accountUid);
  if (!read.Step()) return 0;
  // A clock kept from before its start was stored began, at the latest, when the player did.
  std::optional<generic::DateTime> start;
  if (!read.IsNull(1)) start = generic::DateTime(read.Int(1));
  if (!start) {
    const auto created = generic::DateTime::TryParse(player.createdAt);
    if (!created) return 0;
    start = PlayClock(context).UtcNow() - (context.clock.UtcNow() - *created);
  }
  // A stamp ahead of the clock (a clock set back) counts no further than the clock has run.
  const generic::DateTime until = std::min(generic::DateTime(read.Int(0)), now);
  return std::max(0.0, (until - *start).TotalSeconds());
}

void AddPlayClockStart(Database& db, const generic::DateTime&) {
  {
    Statement column =
        db.Prepare("SELECT 1 FROM pragma_table_info('game_play_clock') WHERE name = 'started_at'");
    if (column.Step()) return;
  }
  db.Exec("ALTER TABLE game_play_clock ADD COLUMN started_at INTEGER");
}

void SpendPlayTime(RouteContext& context, const PlayerRecord& player, const Quad& hitPoints,
                   std::int64_t kills, double touches) {
  if (kills <= 0 && !(touches > 0)) return;
  const std::string& account = player.accountUid;
  const generic::DateTime now = PlayClock(context).UtcNow();
  const generic::DateTime bank = now - generic::TimeSpan::FromSeconds(bounds::PlayBankSeconds);
  generic::DateTime from = FirstPlay(context, player);
  Statement read = context.db.Prepare("SELECT played_until FROM game_play_clock WHERE account_uid = ?");
  read.Bind(1, account);
  // A stamp ahead of the clock is left by a clock set back (the server never stamps play beyond its
  // time), and tells nothing of the time since: the bank counts in its place.
  if (read.Step()) {
    const generic::DateTime stamp(read.Int(0));
    from = stamp <= now ? std::max(stamp, bank) : bank;
  }
  const double had = (now - from).TotalSeconds();
  double took = static_cast<double>(std::max<std::int64_t>(kills, 0)) / bounds::MaxKillsPerSecond +
                std::max(0.0, touches) / fights::kTapsPerSecond;
  if (hitPoints > Quad::Zero) {
    const Quad perSecond = fights::MostDamagePerSecond(fights::ServerKnownDamage(context, account));
    if (!(perSecond > Quad::Zero) || hitPoints > perSecond * Quad(had))
      took = had + 1;
    else
      took = std::max(
          took, static_cast<double>(hitPoints / perSecond) + std::max(0.0, touches) / fights::kTapsPerSecond);
  }
  if (!(took <= had)) {
    throw RouteError{409,
                     "The report claims " + std::to_string(kills) +
                         " kills and its touches faster than the player's play could make them",
                     "beyond_rules"};
  }
  context.db
      .Prepare(
          "INSERT INTO game_play_clock (account_uid, played_until) VALUES (?, ?)"
          " ON CONFLICT (account_uid) DO UPDATE SET played_until = excluded.played_until")
      .Bind(1, account)
      .Bind(2, (from + generic::TimeSpan::FromSeconds(took)).Ticks())
      .Run();
}

double LeastSecondsPerKill(RouteContext& context, const std::string& account, std::int64_t level) {
  const Quad hitPoints = model::core_math::Level2ObstacleHP(
      static_cast<std::int32_t>(std::clamp<std::int64_t>(level, 1, 1'000'000)));
  const Quad perSecond = fights::MostDamagePerSecond(fights::ServerKnownDamage(context, account));
  double seconds = 1 / bounds::MaxKillsPerSecond;
  if (perSecond > Quad::Zero) {
    const double byDamage = static_cast<double>(hitPoints / perSecond);
    if (std::isfinite(byDamage)) seconds = std::max(seconds, byDamage);
  }
  return seconds;
}

}  // namespace orvik::local_server::game
