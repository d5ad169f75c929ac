// The server's own draws (what packs, chests and drops give) come from its draw seed: two servers of
// one seed answer one series of requests alike, and the draws keep to their tables' weights.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <vector>

#include "local_server/world/world_random.h"
#include "play_fixture.h"

namespace orvik::local_server::testing {
namespace {

using generic::Json;
using platform::HttpMethod;

TEST(ServerDrawsTest, ServersOfOneSeedTakeTheSameStreamsAndOthersDoNot) {
  world::ServerDraws first(7);
  world::ServerDraws second(7);
  world::ServerDraws other(8);
  std::vector<std::uint64_t> seen;
  for (int i = 0; i < 3; ++i) {
    world::WorldRandom a = first.Stream();
    world::WorldRandom b = second.Stream();
    world::WorldRandom c = other.Stream();
    std::uint64_t value = a.Next();
    EXPECT_EQ(value, b.Next());
    EXPECT_NE(value, c.Next());
    seen.push_back(value);
  }
  // Each request's stream is its own.
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
}

TEST(ServerDrawsTest, WeightedDrawsKeepToTheWeightsAndNeverTakeAnEmptyOne) {
  const std::vector<std::int64_t> weights{0, 1, 3, -2, 6};
  world::WorldRandom draws(world::KeyOf(1, {2}));
  std::array<int, 5> counts{};
  constexpr int kDraws = 100000;
  for (int i = 0; i < kDraws; ++i) ++counts.at(static_cast<std::size_t>(draws.Weighted(weights)));
  EXPECT_EQ(counts[0], 0);
  EXPECT_EQ(counts[3], 0);
  EXPECT_NEAR(counts[1] / double(kDraws), 0.1, 0.01);
  EXPECT_NEAR(counts[2] / double(kDraws), 0.3, 0.01);
  EXPECT_NEAR(counts[4] / double(kDraws), 0.6, 0.01);
  EXPECT_EQ(draws.Weighted(std::vector<std::int64_t>{0, -1}), -1);
  EXPECT_EQ(draws.Weighted(std::vector<std::int64_t>{}), -1);

  std::vector<int> items(10);
  std::iota(items.begin(), items.end(), 0);
  std::vector<int> shuffled = items;
  draws.Shuffle(shuffled);
  EXPECT_NE(shuffled, items);
  std::sort(shuffled.begin(), shuffled.end());
  EXPECT_EQ(shuffled, items);
}

class SeededDrawsTest : public PlayTest {
 protected:
  SeededDrawsTest() { _drawSeed = 41; }

  // What a fresh player's kill drops and a chest with a weighted pack give on the server as it runs.
  Json Play() {
    // One drop, which each player's seed rolls on the first four levels.
    const std::int64_t drops = std::min<std::int64_t>(SeedDrops(1, 4), 1);
    Ok(HttpMethod::Put, "/api/clicker/progress",
       R"({"begin":1,"begp":0,"end":4,"endp":0,"gold":)" + generic::WriteJson(generic::Quad(5).ToDict()) +
           R"(,"mobs":8,"bosses":0,"loot":)" + std::to_string(drops) + "}");
    Json result = Json::MakeObject();
    result.Set("drops", Ok(HttpMethod::Post, "/api/profile/items/collect_pending")["loot"]);
    Grant(91, 30);
    result.Set("chest", Ok(HttpMethod::Post, "/api/profile/items/91/consume", R"({"count":30})")["loot"]);
    return result;
  }

  void NewServer(std::uint64_t seed) {
    _drawSeed = seed;
    RestartServer();
    _player = NewPlayer();
    _session = StartSession(_player)["session_id"].AsString();
    HasPlayed(_player);
  }
};

TEST_F(SeededDrawsTest, TwoServersOfOneSeedGiveTheSameLootAndAnotherSeedOther) {
  const std::string first = generic::WriteJson(Play());
  NewServer(41);
  EXPECT_EQ(generic::WriteJson(Play()), first);
  NewServer(42);
  EXPECT_NE(generic::WriteJson(Play()), first);
}

}  // namespace
}  // namespace orvik::local_server::testing
