// The writer's turns go round the clients that wait, one request of each, in the order they came.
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
           std::vector<std::string>& served, const std::string& client) {
  const std::size_t before = turns.Waiting();
  threads.emplace_back([&turns, &lock, &served, client] {
    WriteTurns::Turn turn = turns.Take(client);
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

}  // namespace
}  // namespace orvik::local_server::testing
