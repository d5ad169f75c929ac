/*
 * Counts each account's writes in fixed windows of clock ticks, under one mutex: Take counts and
 * clears out old windows, while Spent only looks, so a false from it reserves nothing.
 */
#include "local_server/game/write_rate.h"

#include <iterator>

namespace orvik::local_server::game {

bool WriteRate::Take(const std::string& account, generic::DateTime now, std::int64_t most,
                     generic::TimeSpan window) {
  const std::int64_t at = now.Ticks();
  const std::int64_t length = window.Ticks();
  const std::lock_guard lock(_mutex);
  // The windows that have passed are let go once a window, so that the map holds only the accounts
  // that wrote lately.
  if (at - _sweptAt >= length || at < _sweptAt) {
    for (auto it = _windows.begin(); it != _windows.end();)
      it = it->second.firstAt + length <= at || at < it->second.firstAt ? _windows.erase(it) : std::next(it);
    _sweptAt = at;
  }
  Window& counted = _windows[account];
  // A new entry has taken 0, so its window starts here. With a length of 100 and a first write at
  // 50, a write at 149 still counts in that window and one at 150 begins the next.
  if (counted.taken == 0 || counted.firstAt + length <= at || at < counted.firstAt) counted = Window{at, 0};
  if (counted.taken >= most) return false;
  ++counted.taken;
  return true;
}

bool WriteRate::Spent(const std::string& account, generic::DateTime now, std::int64_t most,
                      generic::TimeSpan window) {
  const std::int64_t at = now.Ticks();
  const std::lock_guard lock(_mutex);
  auto found = _windows.find(account);
  if (found == _windows.end()) return false;
  const Window& counted = found->second;
  return counted.firstAt + window.Ticks() > at && at >= counted.firstAt && counted.taken >= most;
}

}  // namespace orvik::local_server::game
