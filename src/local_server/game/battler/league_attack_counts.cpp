/*
 * Keeps one row an account, a count and a refill moment, and works out the present stock by
 * handing both and the clock's time to attacks::At. Reading the stock writes nothing back: the row
 * changes only when SpendAttack stores the count brought up to now, less one. An account without a
 * row is taken to hold a full stock.
 */
#include "local_server/game/battler/league_attack_counts.h"

#include <cmath>
#include <optional>

#include "generic/time/clock.h"
#include "local_server/game/request_reads.h"
#include "local_server/server/database.h"

namespace orvik::local_server::game::battler {

using generic::DateTime;
using generic::TimeSpan;
namespace attacks = model::league_attacks;

namespace {

struct Stored {
  std::int32_t left = attacks::kMaxAttacks;
  DateTime refillAt = DateTime::MinValue();
};

// None means no row. HeldAttacks and SpendAttack put the defaults of Stored in its place, while
// WriteAttacks then leaves out "refill_at".
std::optional<Stored> Load(RouteContext& context, const std::string& account) {
  Statement query =
      context.db.Prepare("SELECT attacks_left, refill_at FROM battler_attack_counts WHERE account_uid = ?");
  query.Bind(1, account);
  if (!query.Step()) return std::nullopt;
  return Stored{static_cast<std::int32_t>(query.Int(0)), DateTime(query.Int(1))};
}

}  // namespace

void AddLeagueAttackSchemas(GameRoutes& routes) {
  routes.AddSchema(
      "CREATE TABLE IF NOT EXISTS battler_attack_counts (account_uid TEXT PRIMARY KEY,"
      " attacks_left INTEGER NOT NULL, refill_at INTEGER NOT NULL)");
}

attacks::Attacks HeldAttacks(RouteContext& context, const std::string& account) {
  const Stored stored = Load(context, account).value_or(Stored{});
  return attacks::At(stored.left, stored.refillAt, context.clock.UtcNow());
}

void SpendAttack(RouteContext& context, const std::string& account) {
  const DateTime now = context.clock.UtcNow();
  const Stored stored = Load(context, account).value_or(Stored{});
  const attacks::Attacks held = attacks::At(stored.left, stored.refillAt, now);
  if (held.count < 1) Refuse(409, "No league attack is left");
  // The stored moment stays while it still lies ahead, so a second attack does not push back a
  // refill already under way. A moment already past is replaced, because the count saved below
  // includes the refills up to now.
  DateTime refill = stored.refillAt;
  if (held.count >= attacks::kMaxAttacks)
    // A full stock starts its clock with the first attack taken from it.
    refill = now + TimeSpan::FromSeconds(attacks::kRefillSeconds);
  else if (refill < now)
    refill = now + TimeSpan::FromSeconds(std::ceil(held.seconds));
  // The first attack inserts the row and later ones overwrite it: from a full stock of 10 it holds
  // 9.
  context.db
      .Prepare(
          "INSERT INTO battler_attack_counts (account_uid, attacks_left, refill_at) VALUES (?, ?, ?)"
          " ON CONFLICT(account_uid) DO UPDATE SET attacks_left = excluded.attacks_left,"
          " refill_at = excluded.refill_at")
      .Bind(1, account)
      .Bind(2, static_cast<std::int64_t>(held.count - 1))
      .Bind(3, refill.Ticks())
      .Run();
}

void WriteAttacks(RouteContext& context, const std::string& account, generic::Json& deck) {
  const std::optional<Stored> stored = Load(context, account);
  deck.Set("attacks_left", static_cast<std::int64_t>(stored ? stored->left : attacks::kMaxAttacks));
  if (stored) deck.Set("refill_at", stored->refillAt.ToString());
}

}  // namespace orvik::local_server::game::battler
