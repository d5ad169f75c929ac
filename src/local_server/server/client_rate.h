#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "generic/time/time_span.h"
#include "local_server/match/client_address.h"

namespace orvik::local_server {

struct RouteContext;
class RouteTable;

// How often one client (an address, an account, an account towards another) may do one thing: at most
// `most` within a window of `window` that starts with its first; or, with a `burst`, a bucket that
// refills smoothly at `most` a `window` and holds at most `burst` at once, so that a client's first
// seconds take no more than the burst where a window let the whole of `most` through at once. Kept in
// the store, so that it holds across restarts and reads the injected clock.
struct ClientRate {
  std::string_view what;  // the thing counted, a key of the store's counts
  std::int64_t most = 0;
  generic::TimeSpan window;
  std::int64_t burst = 0;  // none counts within windows
};

// The table the counts are kept in; added once to a route table.
void AddClientRateSchema(RouteTable& routes);

// Counts `amount` more of `rate.what` for `who` within the request's transaction (one by default; a
// count of bytes takes many at once); once they would pass `rate.most` within the window, refuses the
// request with 429 (`RouteError`), counting nothing. A refused request's work is rolled back, so what
// it would have done is not done.
void TakeClientRate(RouteContext& context, const ClientRate& rate, const std::string& who,
                    std::int64_t amount = 1);

// How many of `rate.what` the client may still take in its present window, or now from its bucket.
std::int64_t ClientRateLeft(RouteContext& context, const ClientRate& rate, const std::string& who);

// The client an IP address is counted as, for what is bounded per client address, the match server's
// shares as well.
using match::ClientAddressOf;

}  // namespace orvik::local_server
