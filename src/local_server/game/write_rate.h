// How many of the game's writes each account has sent in its present window, which bounds them all
// together (`ServerSettings::mostGameWrites`). Kept in memory: every write takes it, so a count in the
// store would be one more write for each, and a change of its own in the requests that change nothing.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

#include "generic/time/date_time.h"
#include "generic/time/time_span.h"

namespace orvik::local_server::game {

class WriteRate {
 public:
  // Counts one more write of the account at `now`; false, counting nothing, once `most` have been
  // counted within the window of `window` that began with its first. A clock set back before a
  // window's start begins a new one.
  bool Take(const std::string& account, generic::DateTime now, std::int64_t most, generic::TimeSpan window);
  // Whether the account's next write would be refused now, counting nothing.
  bool Spent(const std::string& account, generic::DateTime now, std::int64_t most, generic::TimeSpan window);

 private:
  struct Window {
    std::int64_t firstAt = 0;
    std::int64_t taken = 0;
  };
  std::mutex _mutex;
  std::unordered_map<std::string, Window> _windows;
  std::int64_t _sweptAt = 0;
};

}  // namespace orvik::local_server::game
