// How often each account, and each address among the accounts behind it, may ask one of the reads
// that cost the server more than a glance at the store (the realm's map). Kept in memory, as the game
// writes' count is: a count in the store would make each of these reads a write of its own, sent to
// the one writer, which would cost everybody more than the reads it bounds.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "generic/time/date_time.h"
#include "generic/time/time_span.h"

namespace orvik::local_server::game {

// The bound of one kind of read: at most `ofAnAccount` of an account within a window of `window` that
// starts with its first, and `ofAnAddress` of every account of one address together within the
// address's window; past the address's share an account of standing at the address (as the store's
// shares give it, `HasStandingAt`: first seen there a day ago or more, by anything it did there, and back
// within the week) is still taken while it has read less than its part, the address's share over the
// accounts of standing that read from it in the window, from a second share of the same size, and an
// account first seen there within the day is refused. So the heaviest readers are refused first, an honest
// player of a shared address keeps his part whatever the others send, however many new accounts they make,
// and the address's total stays within twice its share.
struct ReadBound {
  std::string_view what;
  std::int64_t ofAnAccount = 0;
  std::int64_t ofAnAddress = 0;
  generic::TimeSpan window;
};

class ReadRate {
 public:
  // Counts one more read of `bound.what` by the account at the address at `now`; false, counting
  // nothing, past its bound. `standing` tells whether the account is of standing, asked only past the
  // address's share and once a window. A clock set back before a window's start begins a new one.
  bool Take(const ReadBound& bound, const std::string& address, const std::string& account,
            generic::DateTime now, const std::function<bool()>& standing);

 private:
  enum class Outcome : std::uint8_t { Taken, Refused, AskStanding };
  Outcome TakeLocked(const ReadBound& bound, const std::string& address, const std::string& account,
                     std::int64_t at, std::optional<bool> standing);
  struct Window {
    std::int64_t firstAt = 0;
    std::int64_t taken = 0;
  };
  struct Reader {
    std::int64_t reads = 0;        // in the address's window
    std::optional<bool> standing;  // once asked
  };
  struct Address {
    Window share;
    std::int64_t beyond = 0;  // taken past the share in the share's window
    std::unordered_map<std::string, Reader> readers;
    std::int64_t standingReaders = 0;
  };
  struct Kind {
    std::unordered_map<std::string, Window> accounts;
    std::unordered_map<std::string, Address> addresses;
    std::int64_t sweptAt = 0;
  };
  std::mutex _mutex;
  std::unordered_map<std::string, Kind> _kinds;
};

}  // namespace orvik::local_server::game
