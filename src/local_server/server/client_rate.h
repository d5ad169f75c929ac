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

// An address's share of `rate` divided among the identities behind it (an account, the name signed in
// to): while the address has share left a request is taken as by `TakeClientRate`; once it is spent, a
// request is still taken, from a second share of the same size kept beyond the first, when its identity
// has used less than its part, what the rate holds at once (its burst, or its `most`) over the identities
// of standing active at the address, and the beyond-share holds, after it, every other such identity's
// part still unused. So the heaviest identities are refused first, an honest player's part is kept for
// him whatever the others send, and the address's total stays within twice the rate. Standing is the
// identity's at the address, whatever share counted it there: from a day after it was first taken at the
// address by any share, for as long as it comes back within a week of its last request there; one first
// seen today has no part past the address's share. An account is named by its uid alone, whichever route
// counts it, so that all it does at its address earns it the one standing; a device, or a name signed in
// to before it has an account, is named by its own prefixed form and stands alone.
void TakeAddressShare(RouteContext& context, const ClientRate& rate, const std::string& address,
                      const std::string& who, std::int64_t amount = 1);

// How many of `rate.what` the identity `who` may still take at `address` now: the address's own share
// left, or past it the identity's part left.
std::int64_t AddressShareLeft(RouteContext& context, const ClientRate& rate, const std::string& address,
                              const std::string& who);

// Whether the identity `who` has standing at `address`, as `TakeAddressShare` gives it: first taken there,
// by any share, a day ago or more, and back within the week of its last request there.
bool HasStandingAt(RouteContext& context, const std::string& address, const std::string& who);

// The client an IP address is counted as, for what is bounded per client address, the match server's
// shares as well.
using match::ClientAddressOf;

}  // namespace orvik::local_server
