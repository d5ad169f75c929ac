/*
 * Keeps answers by key under one mutex and lets a single reader of a key make its answer while the
 * rest wait. The map owns the entries, the list orders them by use, and each entry holds its own
 * list position, so map and list must change together. The making runs unlocked, so a slow one
 * does not hold up other keys.
 */
#include "local_server/server/shared_answers.h"

#include <iterator>
#include <utility>

#include "generic/time/clock.h"

namespace orvik::local_server {

SharedAnswers::Made SharedAnswers::Get(const std::string& key, std::int64_t version,
                                       const std::function<Made()>& make) {
  std::unique_lock hold(_mutex);
  std::shared_ptr<Entry> entry;
  if (auto found = _entries.find(key); found != _entries.end()) {
    entry = found->second;
    _byUse.splice(_byUse.begin(), _byUse, entry->used);
  } else {
    if (_entries.size() >= kMostKept) {
      // The key read longest ago goes; a reader still waiting on it keeps its entry to itself.
      auto old = _entries.find(_byUse.back());
      _byUse.pop_back();
      _entries.erase(old);
    }
    entry = std::make_shared<Entry>();
    _byUse.push_front(key);
    entry->used = _byUse.begin();
    _entries.emplace(key, entry);
  }
  _made.wait(hold, [&] { return !entry->making; });
  // A waiter that needs version 8 when 7 was made goes on to make its own, as does one woken after
  // a making threw.
  if (entry->answer && entry->version >= version) return entry->answer;
  entry->making = true;
  hold.unlock();
  Made answer;
  try {
    answer = make();
  } catch (...) {
    hold.lock();
    entry->making = false;
    _made.notify_all();
    throw;
  }
  hold.lock();
  entry->making = false;
  if (version >= entry->version) {
    entry->version = version;
    entry->answer = answer;
  }
  _made.notify_all();
  return answer;
}

std::string SharedAnswerKey(const RouteContext& context, const std::string& key) {
  return key + "@" + std::to_string(context.clock.UtcNow().Ticks() / generic::TimeSpan::TicksPerSecond);
}

}  // namespace orvik::local_server
