#include "local_server/server/client_rate.h"

#include <algorithm>

#include "generic/time/clock.h"
#include "local_server/server/database.h"
#include "local_server/server/route_table.h"

namespace orvik::local_server {

namespace {

// The client's count in its present window: none when its window has passed or it has none.
std::int64_t CountNow(RouteContext& context, const ClientRate& rate, const std::string& who,
                      std::int64_t now) {
  static const StatementText kRead("SELECT taken, first_at FROM client_rates WHERE what = ? AND who = ?");
  auto row = context.db.Prepare(kRead);
  row.Bind(1, rate.what).Bind(2, who);
  if (!row.Step() || row.Int(1) + rate.window.Ticks() <= now) return 0;
  return row.Int(0);
}

// The ticks in which a bucket refills `amount`, at `most` a window; in two parts, so that neither
// product passes 64 bits for any window a rate is given.
std::int64_t RefillTicks(const ClientRate& rate, std::int64_t amount) {
  const std::int64_t window = rate.window.Ticks();
  return amount * (window / rate.most) + amount * (window % rate.most) / rate.most;
}

// When the client's bucket is whole again, its row holding that time: never before now, and never
// further on than its burst takes to refill, which only a clock set back would leave.
std::int64_t WholeAt(RouteContext& context, const ClientRate& rate, const std::string& who,
                     std::int64_t now) {
  static const StatementText kRead("SELECT first_at FROM client_rates WHERE what = ? AND who = ?");
  auto row = context.db.Prepare(kRead);
  row.Bind(1, rate.what).Bind(2, who);
  if (!row.Step()) return now;
  return std::clamp(row.Int(0), now, now + RefillTicks(rate, rate.burst));
}

void TakeFromBucket(RouteContext& context, const ClientRate& rate, const std::string& who,
                    std::int64_t amount, std::int64_t now) {
  const std::int64_t whole = WholeAt(context, rate, who, now);
  if (amount > rate.burst || whole - now + RefillTicks(rate, amount) > RefillTicks(rate, rate.burst))
    throw RouteError{429, "Too many requests of this kind: wait a while", "rate_limited"};
  static const StatementText kWrite(
      "INSERT INTO client_rates (what, who, taken, first_at) VALUES (?, ?, 0, ?)"
      " ON CONFLICT (what, who) DO UPDATE SET taken = 0, first_at = excluded.first_at");
  context.db.Prepare(kWrite).Bind(1, rate.what).Bind(2, who).Bind(3, whole + RefillTicks(rate, amount)).Run();
}

}  // namespace

void AddClientRateSchema(RouteTable& routes) {
  routes.AddSchema(
      "CREATE TABLE IF NOT EXISTS client_rates (what TEXT NOT NULL, who TEXT NOT NULL, taken INTEGER NOT "
      "NULL,"
      " first_at INTEGER NOT NULL, PRIMARY KEY (what, who))");
}

void TakeClientRate(RouteContext& context, const ClientRate& rate, const std::string& who,
                    std::int64_t amount) {
  const std::int64_t now = context.clock.UtcNow().Ticks();
  if (rate.burst > 0) {
    TakeFromBucket(context, rate, who, amount, now);
    return;
  }
  const std::int64_t taken = CountNow(context, rate, who, now);
  if (amount > rate.most - taken)
    throw RouteError{429, "Too many requests of this kind: wait a while", "rate_limited"};
  // A new window starts with its first count; within it the count only grows.
  static const StatementText kWrite(
      "INSERT INTO client_rates (what, who, taken, first_at) VALUES (?, ?, ?, ?)"
      " ON CONFLICT (what, who) DO UPDATE SET taken = CASE WHEN first_at + ? <= ? THEN excluded.taken"
      " ELSE taken + excluded.taken END,"
      " first_at = CASE WHEN first_at + ? <= ? THEN excluded.first_at ELSE first_at END");
  context.db.Prepare(kWrite)
      .Bind(1, rate.what)
      .Bind(2, who)
      .Bind(3, amount)
      .Bind(4, now)
      .Bind(5, rate.window.Ticks())
      .Bind(6, now)
      .Bind(7, rate.window.Ticks())
      .Bind(8, now)
      .Run();
}

std::int64_t ClientRateLeft(RouteContext& context, const ClientRate& rate, const std::string& who) {
  if (rate.burst > 0) {
    // What has refilled of the burst: the ticks to its whole less those still to go, in amounts.
    const std::int64_t now = context.clock.UtcNow().Ticks();
    const std::int64_t missing = WholeAt(context, rate, who, now) - now;
    const std::int64_t perAmount = std::max<std::int64_t>(RefillTicks(rate, 1), 1);
    return std::max<std::int64_t>(rate.burst - (missing + perAmount - 1) / perAmount, 0);
  }
  const std::int64_t left = rate.most - CountNow(context, rate, who, context.clock.UtcNow().Ticks());
  return left > 0 ? left : 0;
}

}  // namespace orvik::local_server
