// Answers that every reader of one state of the store is given alike (a table of a week, a league),
// made once for that state and kept for the readers after it, so that a crowd reading a table costs
// one reading of it however large the table has grown.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "local_server/server/route_table.h"

namespace orvik::local_server {

class SharedAnswers {
 public:
  using Made = std::shared_ptr<const void>;

  // The answer kept under `key` for a state of the store at least as new as `version` (a count of the
  // store's commits that the reader's view holds), else the one `make` gives, then kept for the
  // readers after it. Readers that ask for the same key at once wait for one making: the first makes,
  // the others take what it made. A making that throws keeps nothing and throws to its own reader.
  Made Get(const std::string& key, std::int64_t version, const std::function<Made()>& make);

  // The most keys kept; the one read longest ago makes way for a new one. A key holds its second, so
  // the keys of a few seconds of every table read stand at once, and what a stranger makes of many
  // periods of a table is bounded too.
  static constexpr std::size_t kMostKept = 64;

 private:
  struct Entry {
    std::int64_t version = -1;
    Made answer;
    bool making = false;
    std::list<std::string>::iterator used;
  };
  std::mutex _mutex;
  std::condition_variable _made;
  std::unordered_map<std::string, std::shared_ptr<Entry>> _entries;
  std::list<std::string> _byUse;  // the keys, read last first
};

// `key` with the clock's present second, as `SharedAnswer` keeps it.
std::string SharedAnswerKey(const RouteContext& context, const std::string& key);

// The answer that every reader of the store's present state is given under `key`, from the server's
// kept answers when the request reads on a reading connection; made for the request alone where it
// writes (its view holds changes not committed yet) or where no server keeps answers (a test's own
// context). The key holds the clock's second beside what the caller names, so that what the clock
// decides (a deletion's day, a shield's end) is as fresh as a second.
template <typename T, typename Make>
std::shared_ptr<const T> SharedAnswer(RouteContext& context, const std::string& key, Make make) {
  if (context.answers == nullptr || context.storeVersion < 0) return std::make_shared<const T>(make());
  return std::static_pointer_cast<const T>(
      context.answers->Get(SharedAnswerKey(context, key), context.storeVersion,
                           [&]() -> SharedAnswers::Made { return std::make_shared<const T>(make()); }));
}

}  // namespace orvik::local_server
