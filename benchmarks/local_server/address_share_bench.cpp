// What an address's share divided among its identities costs a request, with 3,000 identities of
// standing at one address: a request within the address's share, and one past it from an identity of
// standing, which counts the address's identities and what they left of their parts, refused (its part
// is none) and taken, one past it from an identity made now, which has no part to count, and the first of a
// share from an identity of standing by the others, past the share: its standing is read from its rows
// of every share at the address. Each identity has rows of ten shares. Each request runs in a savepoint
// rolled back after it, so that every one meets the same store.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "generic/time/clock.h"
#include "local_server/server/client_rate.h"
#include "local_server/server/database.h"
#include "local_server/server/route_table.h"

namespace orvik::local_server {
namespace {

using generic::TimeSpan;

constexpr int kIdentities = 3000;
const ClientRate kRate{"bench_share", 300, TimeSpan::FromMinutes(10), 300};
// A rate whose parts over 3,000 identities are ten each, so that a request past its share is taken.
const ClientRate kWide{"bench_share_wide", 30000, TimeSpan::FromMinutes(10), 30000};
// A share none of the identities has used, spent today by a stranger.
const ClientRate kFirst{"bench_share_first", 30000, TimeSpan::FromMinutes(10), 30000};
// The other shares each identity has used at the address.
constexpr int kOtherShares = 8;
const std::string kAddress = "127.0.0.1";

const char* const kOthers[kOtherShares] = {"bench_a", "bench_b", "bench_c", "bench_d",
                                           "bench_e", "bench_f", "bench_g", "bench_h"};

struct Store {
  std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                 ("gloomdelver-address-share-bench-" + std::to_string(::getpid()));
  ServerSettings settings;
  generic::VirtualClock clock{generic::DateTime(2026, 3, 1, 12, 0)};
  std::unique_ptr<Database> db;

  Store() {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    db = std::make_unique<Database>(folder / "server.sqlite");
    RouteTable routes;
    AddClientRateSchema(routes);
    for (const std::string& schema : routes.Schemas()) db->Exec(schema);
    RouteContext context{*db, clock, settings};
    db->Exec("BEGIN");
    // Each identity seen yesterday, the share's window passing between one burst and the next.
    for (int i = 0; i < kIdentities; ++i) {
      TakeAddressShare(context, kRate, kAddress, "player " + std::to_string(i));
      TakeAddressShare(context, kWide, kAddress, "player " + std::to_string(i));
      for (int other = 0; other < kOtherShares; ++other)
        TakeAddressShare(context, ClientRate{kOthers[other], 1000000, TimeSpan::FromMinutes(10), 1000000},
                         kAddress, "player " + std::to_string(i));
      if ((i + 1) % kRate.burst == 0) clock.Advance(kRate.window);
    }
    clock.Advance(TimeSpan::FromHours(25));
    // Today the address's share is spent.
    TakeAddressShare(context, kRate, kAddress, "stranger", kRate.burst);
    TakeAddressShare(context, kWide, kAddress, "stranger", kWide.burst);
    TakeAddressShare(context, kFirst, kAddress, "stranger", kFirst.burst);
    db->Exec("COMMIT");
  }
  ~Store() {
    db.reset();
    std::filesystem::remove_all(folder);
  }
};

Store& TheStore() {
  static Store store;
  return store;
}

void Request(benchmark::State& state, const ClientRate& rate, const std::string& address,
             const std::string& who = "player 7") {
  Store& store = TheStore();
  RouteContext context{*store.db, store.clock, store.settings};
  for (auto _ : state) {
    store.db->Exec("SAVEPOINT request");
    try {
      TakeAddressShare(context, rate, address, who);
    } catch (const RouteError&) {
      // Past the share a part of 300 over 3,001 identities is none: the same reads, then the refusal.
    }
    store.db->Exec("ROLLBACK TO request");
    store.db->Exec("RELEASE request");
  }
}

void WithinTheShare(benchmark::State& state) { Request(state, kRate, "127.0.0.9"); }
void PastTheShareRefused(benchmark::State& state) { Request(state, kRate, kAddress); }
void PastTheShareTaken(benchmark::State& state) { Request(state, kWide, kAddress); }
void PastTheShareNewIdentity(benchmark::State& state) { Request(state, kRate, kAddress, "newcomer"); }
void PastTheShareFirstOfItsKind(benchmark::State& state) { Request(state, kFirst, kAddress); }

BENCHMARK(WithinTheShare)->Unit(benchmark::kMicrosecond);
BENCHMARK(PastTheShareRefused)->Unit(benchmark::kMicrosecond);
BENCHMARK(PastTheShareTaken)->Unit(benchmark::kMicrosecond);
BENCHMARK(PastTheShareNewIdentity)->Unit(benchmark::kMicrosecond);
BENCHMARK(PastTheShareFirstOfItsKind)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orvik::local_server
