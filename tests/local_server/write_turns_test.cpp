// The writer's turns go round the clients that wait, one request of each, in the order they came, the
// fresh in a round of their own after the standing's.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "local_server/server/write_turns.h"

namespace orvik::local_server::testing {
namespace {

// Queues one request of `client` behind the turn held now, and waits until it is queued, so that the
// requests queue in the order they are named.
void Queue(WriteTurns& turns, std::vector<std::thread>& threads, std::mutex& lock,
           std::vector<std::string>& served, const std::string& client, bool fresh = false) {
  const std::size_t before = turns.Waiting();
  threads.emplace_back([&turns, &lock, &served, client, fresh] {
    WriteTurns::Turn turn = turns.Take(client, fresh);
    std::lock_guard hold(lock);
    served.push_back(client);
  });
  while (turns.Waiting() == before) std::this_thread::sleep_for(std::chrono::microseconds(50));
}

TEST(WriteTurnsTest, EachWaitingClientHasATurnBeforeAnyHasItsSecond) {
  WriteTurns turns;
  std::optional<WriteTurns::Turn> held(turns.Take("holder"));
  std::vector<std::thread> threads;
  std::mutex lock;
  std::vector<std::string> served;
  // A flood of one client's requests comes first, then two other clients' one each.
  for (int i = 0; i < 4; ++i) Queue(turns, threads, lock, served, "flood");
  Queue(turns, threads, lock, served, "honest");
  Queue(turns, threads, lock, served, "other");
  Queue(turns, threads, lock, served, "honest");
  EXPECT_EQ(turns.Waiting(), 7u);
  held.reset();
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(served,
            (std::vector<std::string>{"flood", "honest", "other", "flood", "honest", "flood", "flood"}));
  EXPECT_EQ(turns.Waiting(), 0u);
  // With nobody waiting the turn is taken at once, and given back.
  {
    WriteTurns::Turn again = turns.Take("flood");
  }
  WriteTurns::Turn last = turns.Take("honest");
  EXPECT_EQ(turns.Waiting(), 0u);
}

// Requests queued behind a held turn, in the order given ("f" names a fresh client), and the order
// they are served in.
struct Rounds {
  const char* what;
  std::vector<std::string> queued;
  std::vector<std::string> served;
};

TEST(WriteTurnsTest, TheFreshHaveOneTurnAfterEachRoundOfTheStanding) {
  const std::vector<Rounds> cases = {
      {"a write of standing after many fresh ones is served first",
       {"f1", "f2", "f3", "f4", "honest"},
       {"honest", "f1", "f2", "f3", "f4"}},
      {"each round of the standing is followed by one fresh turn, the fresh taken in turn",
       {"f1", "f1", "f2", "a", "a", "a", "b", "b"},
       {"a", "b", "f1", "a", "b", "f2", "a", "f1"}},
      {"with nobody of standing waiting the fresh have every turn, in turn",
       {"f1", "f1", "f1", "f2"},
       {"f1", "f2", "f1", "f1"}},
  };
  for (const Rounds& round : cases) {
    SCOPED_TRACE(round.what);
    WriteTurns turns;
    // A turn taken and given back with nobody waiting owes the fresh nothing.
    {
      WriteTurns::Turn alone = turns.Take("alone");
    }
    std::optional<WriteTurns::Turn> held(turns.Take("holder"));
    std::vector<std::thread> threads;
    std::mutex lock;
    std::vector<std::string> served;
    for (const std::string& client : round.queued)
      Queue(turns, threads, lock, served, client, client.front() == 'f');
    held.reset();
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(served, round.served);
    EXPECT_EQ(turns.Waiting(), 0u);
  }
}

}  // namespace
}  // namespace orvik::local_server::testing
