#include "local_server/server/client_rate.h"

#include <algorithm>
#include <optional>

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
  // A window that begins after now was begun by a clock since set back: it tells nothing of the time
  // since, and counts as passed.
  if (!row.Step() || row.Int(1) + rate.window.Ticks() <= now || row.Int(1) > now) return 0;
  return row.Int(0);
}

// The ticks in which a bucket refills `amount`, at `most` a window; in two parts, so that neither
// product passes 64 bits for any window a rate is given.
std::int64_t RefillTicks(const ClientRate& rate, std::int64_t amount) {
  const std::int64_t window = rate.window.Ticks();
  return amount * (window / rate.most) + amount * (window % rate.most) / rate.most;
}

// When the client's bucket is whole again, its row holding that time: never before now. A time further
// on than its burst takes to refill is one that only a clock set back leaves, and tells nothing of what
// was taken since: the bucket reads as whole. Read as empty, it never refilled, since a refusal writes
// nothing, and every client was refused until the clock caught up with the stamps of its time ahead.
std::int64_t WholeAt(RouteContext& context, const ClientRate& rate, const std::string& who,
                     std::int64_t now) {
  static const StatementText kRead("SELECT first_at FROM client_rates WHERE what = ? AND who = ?");
  auto row = context.db.Prepare(kRead);
  row.Bind(1, rate.what).Bind(2, who);
  if (!row.Step() || row.Int(0) > now + RefillTicks(rate, rate.burst)) return now;
  return std::max(row.Int(0), now);
}

// Removes a few counts of the rate that remember nothing any more: a window passed, or a bucket whole
// again by now. Such a row reads as none, and every client, device, name and account a stranger makes
// leaves one; more go with each request than one request adds, so the rows stay those of clients still
// counted. A window or a bucket stamped ahead of the clock is left: it is read as passed until the clock
// reaches it, and removing it would change nothing that is read now.
constexpr std::int64_t kPassedCountsARequest = 8;

void ForgetPassedCounts(RouteContext& context, const ClientRate& rate, std::int64_t now) {
  static const StatementText kForget(
      "DELETE FROM client_rates WHERE rowid IN (SELECT rowid FROM client_rates WHERE what = ?"
      " AND first_at <= ? LIMIT ?)");
  const std::int64_t passed = rate.burst > 0 ? now : now - rate.window.Ticks();
  context.db.Prepare(kForget).Bind(1, rate.what).Bind(2, passed).Bind(3, kPassedCountsARequest).Run();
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

// How long an identity has been taken at an address before it has a part of the address's share past
// what the address has left, and how long after its last request it still counts among the address's
// identities: a name made a minute ago takes no honest player's part, and a player who played from the
// address within the week keeps his.
const generic::TimeSpan kStandingAge = generic::TimeSpan::FromHours(24);
const generic::TimeSpan kActiveFor = generic::TimeSpan::FromDays(7);

// The count of the second share, taken past the address's own.
std::string BeyondOf(const std::string& address) { return "beyond " + address; }

// What an identity has used of the address's share in its present window, and whether it has standing.
struct ShareHolder {
  std::int64_t used = 0;
  bool standing = false;
};

// When the identity was first taken at the address, by any share, as long as it has come back within the
// week since: none when it has not been taken there within the week. Standing is the player's at his
// address, earned by whatever he did there, not by each share on its own: a player who has written
// letters from his address for months blocks his first stranger there as a player of standing.
std::optional<std::int64_t> FirstSeenAt(RouteContext& context, const std::string& address,
                                        const std::string& who, std::int64_t now) {
  static const StatementText kRead(
      "SELECT MIN(first_seen) FROM address_shares WHERE address = ? AND who = ? AND seen_at > ?");
  auto row = context.db.Prepare(kRead);
  row.Bind(1, address).Bind(2, who).Bind(3, now - kActiveFor.Ticks());
  if (!row.Step() || row.IsNull(0)) return std::nullopt;
  return row.Int(0);
}

bool StandingAt(RouteContext& context, const std::string& address, const std::string& who, std::int64_t now) {
  if (who.empty()) return false;
  const auto first = FirstSeenAt(context, address, who, now);
  return first && *first + kStandingAge.Ticks() <= now;
}

ShareHolder HolderOf(RouteContext& context, const ClientRate& rate, const std::string& address,
                     const std::string& who, std::int64_t now) {
  static const StatementText kRead(
      "SELECT used, used_from, seen_at FROM address_shares WHERE what = ? AND address = ? AND who = ?");
  auto row = context.db.Prepare(kRead);
  row.Bind(1, rate.what).Bind(2, address).Bind(3, who);
  ShareHolder holder;
  if (row.Step() && row.Int(2) + kActiveFor.Ticks() > now)
    holder.used = row.Int(1) + rate.window.Ticks() <= now ? 0 : row.Int(0);
  holder.standing = StandingAt(context, address, who, now);
  return holder;
}

// What the identity may take past the address's own share: what is left of its part, what the rate holds
// at once over the address's identities of standing, and no more than the second share leaves after every
// other such identity's part still unused.
std::int64_t PartLeft(RouteContext& context, const ClientRate& rate, const std::string& address,
                      const std::string& who, std::int64_t now) {
  if (who.empty()) return 0;
  const ShareHolder holder = HolderOf(context, rate, address, who, now);
  if (!holder.standing) return 0;
  static const StatementText kOthers(
      "SELECT COUNT(*) FROM address_shares WHERE what = ? AND address = ? AND who <> ? AND seen_at > ?"
      " AND first_seen <= ?");
  auto others = context.db.Prepare(kOthers);
  others.Bind(1, rate.what)
      .Bind(2, address)
      .Bind(3, who)
      .Bind(4, now - kActiveFor.Ticks())
      .Bind(5, now - kStandingAge.Ticks());
  others.Step();
  // The parts divide what the second share holds when whole, so that together they fit in it.
  const std::int64_t whole = rate.burst > 0 ? std::min(rate.burst, rate.most) : rate.most;
  const std::int64_t part = whole / (others.Int(0) + 1);
  static const StatementText kUnused(
      "SELECT COALESCE(SUM(MAX(0, ? - CASE WHEN used_from > ? THEN used ELSE 0 END)), 0) FROM address_shares"
      " WHERE what = ? AND address = ? AND who <> ? AND seen_at > ? AND first_seen <= ?");
  auto unused = context.db.Prepare(kUnused);
  unused.Bind(1, part)
      .Bind(2, now - rate.window.Ticks())
      .Bind(3, rate.what)
      .Bind(4, address)
      .Bind(5, who)
      .Bind(6, now - kActiveFor.Ticks())
      .Bind(7, now - kStandingAge.Ticks());
  unused.Step();
  const std::int64_t beyond = ClientRateLeft(context, rate, BeyondOf(address)) - unused.Int(0);
  return std::max<std::int64_t>(std::min(part - holder.used, beyond), 0);
}

// Counts what the identity took at the address. Its row is stamped with the identity's first sight at the
// address by any share, so that the rows of a share tell its identities of standing by an index alone; one
// seen again after its week away from the address starts afresh, its standing to come.
void CountHolder(RouteContext& context, const ClientRate& rate, const std::string& address,
                 const std::string& who, std::int64_t amount, std::int64_t now) {
  const std::int64_t first = std::min(FirstSeenAt(context, address, who, now).value_or(now), now);
  static const StatementText kWrite(
      "INSERT INTO address_shares (what, address, who, used, used_from, first_seen, seen_at)"
      " VALUES (?, ?, ?, ?, ?, ?, ?)"
      " ON CONFLICT (what, address, who) DO UPDATE SET"
      " first_seen = CASE WHEN seen_at + ? <= ? THEN excluded.first_seen"
      " ELSE MIN(first_seen, excluded.first_seen) END,"
      " used = CASE WHEN used_from + ? <= ? THEN excluded.used ELSE used + excluded.used END,"
      " used_from = CASE WHEN used_from + ? <= ? THEN excluded.used_from ELSE used_from END,"
      " seen_at = excluded.seen_at");
  context.db.Prepare(kWrite)
      .Bind(1, rate.what)
      .Bind(2, address)
      .Bind(3, who)
      .Bind(4, amount)
      .Bind(5, now)
      .Bind(6, first)
      .Bind(7, now)
      .Bind(8, kActiveFor.Ticks())
      .Bind(9, now)
      .Bind(10, rate.window.Ticks())
      .Bind(11, now)
      .Bind(12, rate.window.Ticks())
      .Bind(13, now)
      .Run();
}

// Removes a few rows of identities that have lost their standing, not back at their address within the
// week: every share reads such a row as none, and a stranger's new names each leave one. More go with
// each request than one request adds, so the rows stay those of the week's identities.
constexpr std::int64_t kLapsedHoldersARequest = 8;

void ForgetLapsedHolders(RouteContext& context, std::int64_t now) {
  static const StatementText kForget(
      "DELETE FROM address_shares WHERE rowid IN (SELECT rowid FROM address_shares WHERE seen_at <= ?"
      " LIMIT ?)");
  context.db.Prepare(kForget).Bind(1, now - kActiveFor.Ticks()).Bind(2, kLapsedHoldersARequest).Run();
}

}  // namespace

void AddClientRateSchema(RouteTable& routes) {
  routes.AddSchema(
      "CREATE TABLE IF NOT EXISTS client_rates (what TEXT NOT NULL, who TEXT NOT NULL, taken INTEGER NOT "
      "NULL,"
      " first_at INTEGER NOT NULL, PRIMARY KEY (what, who))");
  routes.AddSchema(
      "CREATE TABLE IF NOT EXISTS address_shares (what TEXT NOT NULL, address TEXT NOT NULL, who TEXT NOT "
      "NULL,"
      " used INTEGER NOT NULL, used_from INTEGER NOT NULL, first_seen INTEGER NOT NULL, seen_at INTEGER NOT "
      "NULL,"
      " PRIMARY KEY (what, address, who))");
  // What a request past the share reads of every identity at its address, so that it is read from the
  // index alone.
  routes.AddSchema(
      "CREATE INDEX IF NOT EXISTS address_shares_parts ON address_shares (what, address, first_seen, seen_at,"
      " used_from, used, who)");
  // What the removal of counts that remember nothing finds them by.
  routes.AddSchema("CREATE INDEX IF NOT EXISTS client_rates_passed ON client_rates (what, first_at)");
  // What an identity's standing at its address is read by, whichever share asks.
  routes.AddSchema(
      "CREATE INDEX IF NOT EXISTS address_shares_holder ON address_shares (address, who, seen_at, "
      "first_seen)");
  // What the removal of lapsed identities finds them by.
  routes.AddSchema("CREATE INDEX IF NOT EXISTS address_shares_seen ON address_shares (seen_at)");
}

void TakeClientRate(RouteContext& context, const ClientRate& rate, const std::string& who,
                    std::int64_t amount) {
  const std::int64_t now = context.clock.UtcNow().Ticks();
  ForgetPassedCounts(context, rate, now);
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
      " ON CONFLICT (what, who) DO UPDATE SET taken = CASE WHEN first_at + ? <= ? OR first_at > ?"
      " THEN excluded.taken ELSE taken + excluded.taken END,"
      " first_at = CASE WHEN first_at + ? <= ? OR first_at > ? THEN excluded.first_at ELSE first_at END");
  context.db.Prepare(kWrite)
      .Bind(1, rate.what)
      .Bind(2, who)
      .Bind(3, amount)
      .Bind(4, now)
      .Bind(5, rate.window.Ticks())
      .Bind(6, now)
      .Bind(7, now)
      .Bind(8, rate.window.Ticks())
      .Bind(9, now)
      .Bind(10, now)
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

void TakeAddressShare(RouteContext& context, const ClientRate& rate, const std::string& address,
                      const std::string& who, std::int64_t amount) {
  const std::int64_t now = context.clock.UtcNow().Ticks();
  try {
    TakeClientRate(context, rate, address, amount);
  } catch (const RouteError& refused) {
    if (refused.status != 429) throw;
    if (amount > PartLeft(context, rate, address, who, now))
      throw RouteError{429, "Too many requests of this kind: wait a while", "rate_limited"};
    TakeClientRate(context, rate, BeyondOf(address), amount);
  }
  if (!who.empty()) CountHolder(context, rate, address, who, amount, now);
  ForgetLapsedHolders(context, now);
}

bool HasStandingAt(RouteContext& context, const std::string& address, const std::string& who) {
  return StandingAt(context, address, who, context.clock.UtcNow().Ticks());
}

std::int64_t AddressShareLeft(RouteContext& context, const ClientRate& rate, const std::string& address,
                              const std::string& who) {
  return std::max(ClientRateLeft(context, rate, address),
                  PartLeft(context, rate, address, who, context.clock.UtcNow().Ticks()));
}

}  // namespace orvik::local_server
