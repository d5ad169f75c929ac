/*
 * Limits how often an account and an address may read one kind of thing within a time window. Each
 * read counts against the account's bound first, then against the address's shared allowance; once
 * that is spent, only accounts in standing go on, each within an equal part of a second allowance.
 * Take runs the locked count, and repeats it with the standing when the first pass asks for it.
 */
#include "local_server/game/read_rate.h"

#include <algorithm>
#include <iterator>

namespace orvik::local_server::game {

namespace {

// A clock set back also ends a window: with a length of 100, one begun at 50 ends at 150, or at
// any time before 50.
bool Passed(std::int64_t firstAt, std::int64_t at, std::int64_t length) {
  return firstAt + length <= at || at < firstAt;
}

}  // namespace

bool ReadRate::Take(const ReadBound& bound, const std::string& address, const std::string& account,
                    generic::DateTime now, const std::function<bool()>& standing) {
  // A pass that ends in AskStanding has counted no read, so the second pass does not count it
  // twice.
  Outcome outcome = TakeLocked(bound, address, account, now.Ticks(), std::nullopt);
  // The account's standing is read from the store outside the lock, and the count taken again with it.
  if (outcome == Outcome::AskStanding) outcome = TakeLocked(bound, address, account, now.Ticks(), standing());
  return outcome == Outcome::Taken;
}

ReadRate::Outcome ReadRate::TakeLocked(const ReadBound& bound, const std::string& address,
                                       const std::string& account, std::int64_t at,
                                       std::optional<bool> standing) {
  const std::int64_t length = bound.window.Ticks();
  const std::lock_guard lock(_mutex);
  Kind& kind = _kinds[std::string(bound.what)];
  // The windows that have passed are let go once a window, so that the maps hold only the accounts and
  // addresses that read lately.
  if (Passed(kind.sweptAt, at, length)) {
    for (auto it = kind.accounts.begin(); it != kind.accounts.end();)
      it = Passed(it->second.firstAt, at, length) ? kind.accounts.erase(it) : std::next(it);
    for (auto it = kind.addresses.begin(); it != kind.addresses.end();)
      it = Passed(it->second.share.firstAt, at, length) ? kind.addresses.erase(it) : std::next(it);
    kind.sweptAt = at;
  }
  Window& own = kind.accounts[account];
  // A count of zero marks an entry that the lookup has just made, whose start time means nothing
  // yet.
  if (own.taken == 0 || Passed(own.firstAt, at, length)) own = Window{at, 0};
  if (own.taken >= bound.ofAnAccount) return Outcome::Refused;
  Address& shared = kind.addresses[address];
  if (shared.share.taken == 0 || Passed(shared.share.firstAt, at, length))
    shared = Address{{at, 0}, 0, {}, 0};
  Reader& reader = shared.readers[account];
  if (shared.share.taken >= bound.ofAnAddress) {
    if (!reader.standing) {
      // The answer is kept with the reader, so standing is asked for at most once per address
      // window.
      if (!standing) return Outcome::AskStanding;
      reader.standing = *standing;
      if (*standing) ++shared.standingReaders;
    }
    if (!*reader.standing) return Outcome::Refused;
    // This reader is already among the standing ones, so the divisor is at least 1. With a bound
    // of 60 and three such readers, each may reach 20 reads, those from the shared allowance
    // included.
    const std::int64_t part = std::max<std::int64_t>(bound.ofAnAddress / shared.standingReaders, 1);
    if (reader.reads >= part || shared.beyond >= bound.ofAnAddress) return Outcome::Refused;
    ++shared.beyond;
  } else {
    ++shared.share.taken;
  }
  ++reader.reads;
  ++own.taken;
  return Outcome::Taken;
}

}  // namespace orvik::local_server::game
