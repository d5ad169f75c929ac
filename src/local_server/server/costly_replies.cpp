/*
 * Hands out a bounded number of turns under one mutex. Take queues a waiter and sleeps until
 * GiveFree, run whenever a waiter arrives or a turn ends, marks it given. The Turn it returns
 * calls Give when destroyed, which frees the place for the next waiter.
 */
#include "local_server/server/costly_replies.h"

#include <algorithm>
#include <functional>
#include <tuple>

namespace orvik::local_server {

std::optional<CostlyReplies::Turn> CostlyReplies::Take(const std::string& address,
                                                       const std::string& reader) {
  const std::size_t named = std::hash<std::string>{}(reader);
  std::unique_lock lock(_mutex);
  // Counted before GiveFree runs, since Grant takes one off waiting: uncounted, the unsigned count
  // would wrap.
  ++_addresses[address].waiting;
  ++_readers[named].waiting;
  auto waiter = _waiting.insert(_waiting.end(), Waiter{address, named, false});
  GiveFree();
  const bool given = _given.wait_for(lock, kLongestWait, [&] { return waiter->given; });
  _waiting.erase(waiter);
  // Grant has already moved this waiter from waiting to making, so only a timed-out one takes its
  // counts back below.
  if (given) return Turn(this, address, named);
  if (--_addresses[address].waiting == 0) Forget(_addresses, address);
  if (--_readers[named].waiting == 0) Forget(_readers, named);
  return std::nullopt;
}

std::size_t CostlyReplies::Making() {
  const std::lock_guard lock(_mutex);
  return _making;
}

std::size_t CostlyReplies::Waiting() {
  const std::lock_guard lock(_mutex);
  std::size_t waiting = 0;
  for (const Waiter& waiter : _waiting) waiting += waiter.given ? 0 : 1;
  return waiting;
}

std::size_t CostlyReplies::MostAtOnce() {
  const std::lock_guard lock(_mutex);
  return _mostAtOnce;
}

void CostlyReplies::Give(const std::string& address, std::size_t reader) {
  {
    const std::lock_guard lock(_mutex);
    --_making;
    --_addresses[address].making;
    --_readers[reader].making;
    Forget(_addresses, address);
    Forget(_readers, reader);
    GiveFree();
  }
  _given.notify_all();
}

template <typename Map, typename Key>
void CostlyReplies::Forget(Map& map, const Key& key) {
  auto found = map.find(key);
  // Erasing the entry drops its given tally too, so a client back from idling ranks as new.
  if (found != map.end() && found->second.making == 0 && found->second.waiting == 0) map.erase(found);
}

void CostlyReplies::GiveFree() {
  bool any = false;
  while (_making < kMostInAll) {
    Waiter* best = nullptr;
    std::tuple<std::uint64_t, std::uint64_t> bestRank{};
    for (Waiter& waiter : _waiting) {
      if (waiter.given) continue;
      const Busy& address = _addresses[waiter.address];
      const Busy& reader = _readers[waiter.reader];
      // A waiter at its bound is passed over: with two makings at one address, a later waiter from
      // another can still take a free turn.
      if (address.making >= kMostOfAnAddress || reader.making >= kMostOfAReader) continue;
      const auto rank = std::make_tuple(address.given, reader.given);
      // Strictly less keeps the earlier waiter on a tie; rank (1, 5) goes before (2, 0), the
      // address's tally deciding first.
      if (best == nullptr || rank < bestRank) {
        best = &waiter;
        bestRank = rank;
      }
    }
    if (best == nullptr) break;
    Grant(*best);
    any = true;
  }
  if (any) _given.notify_all();
}

void CostlyReplies::Grant(Waiter& waiter) {
  waiter.given = true;
  for (Busy* busy : {&_addresses[waiter.address], &_readers[waiter.reader]}) {
    --busy->waiting;
    ++busy->making;
    ++busy->given;
  }
  ++_making;
  _mostAtOnce = std::max(_mostAtOnce, _making);
}

}  // namespace orvik::local_server
