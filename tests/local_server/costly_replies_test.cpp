// The turns of the costly replies: a few at once, in all and of each address and reader, and a turn
// that frees goes to who has had the fewest, not to who has waited longest.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "local_server/server/costly_replies.h"

namespace orvik::local_server::testing {
namespace {

// Whether `done` came true; a guard against a hang, never a measure of time.
bool WaitUntil(const std::function<bool()>& done) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > giveUp) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  return true;
}

TEST(CostlyRepliesTest, AnAddressAndAReaderHoldTheirFewTurnsAndTheRestGoToOthers) {
  CostlyReplies replies;
  std::optional<CostlyReplies::Turn> a = replies.Take("stranger", "s1");
  std::optional<CostlyReplies::Turn> b = replies.Take("stranger", "s2");
  ASSERT_TRUE(a && b);
  // A third of the stranger's address waits, while other addresses take their turns up to the bound.
  std::atomic<bool> third{false};
  std::jthread waiting([&] {
    auto turn = replies.Take("stranger", "s3");
    third = turn.has_value();
  });
  ASSERT_TRUE(WaitUntil([&] { return replies.Waiting() == 1; })) << "the third waits";
  std::vector<CostlyReplies::Turn> others;
  for (std::size_t i = 0; i + CostlyReplies::kMostOfAnAddress < CostlyReplies::kMostInAll; ++i) {
    auto turn = replies.Take("other " + std::to_string(i), "o" + std::to_string(i));
    ASSERT_TRUE(turn);
    others.push_back(*std::move(turn));
  }
  EXPECT_EQ(replies.Making(), CostlyReplies::kMostInAll);
  EXPECT_FALSE(third.load());
  a.reset();
  waiting.join();
  EXPECT_TRUE(third.load());
  EXPECT_EQ(replies.MostAtOnce(), CostlyReplies::kMostInAll);
}

// Many of one reader's requests wait on his address's turns; a reader of the same address who comes
// after them is given the next turn that frees, and the crowd has the rest in its turn.
TEST(CostlyRepliesTest, AReaderWhoAsksSeldomGoesBeforeACrowdThatCameFirst) {
  CostlyReplies replies;
  std::optional<CostlyReplies::Turn> first = replies.Take("address", "crowd");
  std::optional<CostlyReplies::Turn> second = replies.Take("address", "other");
  std::atomic<int> crowdServed{0};
  std::vector<std::jthread> crowd;
  for (int i = 0; i < 4; ++i)
    crowd.emplace_back([&] {
      auto turn = replies.Take("address", "crowd");
      ++crowdServed;
    });
  ASSERT_TRUE(WaitUntil([&] { return replies.Waiting() == 4; })) << "the crowd waits its turns";
  std::atomic<int> crowdBeforeHonest{-1};
  std::thread late([&] {
    auto turn = replies.Take("address", "honest");
    crowdBeforeHonest = crowdServed.load();
  });
  EXPECT_TRUE(WaitUntil([&] { return replies.Waiting() == 5; }));
  // The crowd's own turn frees: the latecomer, given none yet, takes it before the crowd given one.
  first.reset();
  late.join();
  EXPECT_EQ(crowdBeforeHonest.load(), 0);
  second.reset();
  for (auto& thread : crowd) thread.join();
  EXPECT_EQ(crowdServed.load(), 4);
  EXPECT_EQ(replies.Making(), 0u);
  EXPECT_EQ(replies.Waiting(), 0u);
  EXPECT_LE(replies.MostAtOnce(), CostlyReplies::kMostOfAnAddress);
}

}  // namespace
}  // namespace orvik::local_server::testing
